#pragma once

// Shared by the fuzz targets: the sample catalogue, opened once, and the
// Qt application object some of the code needs.
#include "catalogue/Catalogue.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Fuzz {

inline QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "qelt-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

inline Catalogue &sample()
{
    app();
    static std::unique_ptr<Catalogue> cat = [] {
        QString error;
        auto c = Catalogue::open(QStringLiteral(QELT_FUZZ_CATALOGUE), &error);
        if (!c) {
            std::fprintf(stderr, "fuzz: %s\n", qPrintable(error));
            std::abort();
        }
        return c;
    }();
    return *cat;
}

} // namespace Fuzz
