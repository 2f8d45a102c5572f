/*
 * The default runs shellExecute at once and passes its answer on when a callback exists.
 */
#include "common/Interaction.h"

Interaction::~Interaction() = default;

void Interaction::shellExecuteLater(const QString &file, std::function<void(int)> answered)
{
    const int answer = shellExecute(file);
    if (answered)
        answered(answer);
}
