#pragma once

#include <QString>
#include <functional>

class QObject;

// Opens a document or web address with the program that the desktop
// associates with it (xdg-open), and answers in the numbers that ShellOpen
// turns into words: 33 or more when the request was accepted, else 2 (file
// not found), 3 (path not found), 5 (access denied) or 31 (no program
// associated, or the desktop could not open it).
class DesktopOpener
{
public:
    static constexpr int Accepted = 42;

    // The opener program, looked up on PATH.
    QString program = QStringLiteral("xdg-open");
    // How long to wait for the opener's verdict. Openers that hand the
    // request on come back at once; one still running after this has started
    // the viewer itself, which counts as accepted.
    int waitMs = 3000;

    int open(const QString &target) const;

private:
    // The argument to hand the opener, or a refusal (non-zero answer).
    int prepare(const QString &target, QString &argument, QString &exe) const;

public:
    // The same without waiting: answered gets the answer once the opener
    // has given its verdict (or after waitMs, as accepted), through the
    // event loop; a target refused before any opener starts is answered at
    // once. Nothing is answered once context is gone.
    void openLater(const QString &target, QObject *context, std::function<void(int answer)> answered) const;

    // True when the text names an address (a scheme such as "https:" or
    // "mailto:") rather than a file; "file:" addresses count as files.
    static bool isAddress(const QString &target);

    // The answer for the opener's exit code.
    static int answerForExitCode(int exitCode);

    // The answer for a file that the opener would not find, or 0 when the
    // file is there and readable.
    static int fileProblem(const QString &path);
};
