#include "dialogs/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;

} // namespace

bool DesktopOpener::isAddress(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    // One letter before the colon would be a drive, not a scheme.
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

int DesktopOpener::answerForExitCode(int exitCode)
{
    // xdg-open: 0 success, 1 bad command line, 2 a file does not exist,
    // 3 no tool found to open it, 4 the opening failed.
    switch (exitCode) {
    case 0: return Accepted;
    case 2: return FileNotFound;
    case 3:
    case 4: return NoAssociation;
    default: return 0;
    }
}

int DesktopOpener::fileProblem(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return QFileInfo(fi.absolutePath()).isDir() ? FileNotFound : PathNotFound;
    if (!fi.isReadable())
        return AccessDenied;
    return 0;
}

int DesktopOpener::open(const QString &target) const
{
    if (target.trimmed().isEmpty())
        return FileNotFound;

    QString argument = target;
    if (!isAddress(target)) {
        const QUrl url(target);
        const QString path = url.isLocalFile() ? url.toLocalFile() : target;
        if (const int problem = fileProblem(path))
            return problem;
        argument = QFileInfo(path).absoluteFilePath();
    }

    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return NoAssociation;

    auto *proc = new QProcess;
    proc->setProgram(exe);
    proc->setArguments({argument});
    proc->setStandardInputFile(QProcess::nullDevice());
    proc->setStandardOutputFile(QProcess::nullDevice());
    proc->setStandardErrorFile(QProcess::nullDevice());
    proc->start();
    if (!proc->waitForStarted()) {
        delete proc;
        return NoAssociation;
    }
    if (proc->waitForFinished(waitMs)) {
        const int answer = proc->exitStatus() == QProcess::NormalExit ? answerForExitCode(proc->exitCode()) : 0;
        delete proc;
        return answer;
    }
    // Still running: it has started the viewer itself. Let it go on and tidy
    // up after it.
    QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
    if (QCoreApplication::instance())
        proc->setParent(QCoreApplication::instance());
    return Accepted;
}
