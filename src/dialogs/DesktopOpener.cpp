/*
 * Turns a document path or web address into a run of the desktop opener program, and turns the
 * outcome into the answer numbers of DesktopOpener. prepare checks the target first (blank text,
 * missing or unreadable file, no opener on PATH), so a refusal comes back without any process
 * being started. open then blocks until the opener ends or waitMs passes, while openLater answers
 * through signals. Both read a finished opener's exit code through answerForExitCode, and an
 * opener still running after waitMs counts as Accepted and deletes itself once it ends.
 */
#include "dialogs/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <memory>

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

// Exit code 1, and any code not listed here, gives 0, which is neither Accepted nor one of the
// named refusals.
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
    // For a missing file the parent folder decides. Take "/tmp/none.pdf": if /tmp exists the
    // answer is FileNotFound (2). For "/nosuch/a.pdf" the folder is missing too, so the answer is
    // PathNotFound (3).
    const QFileInfo fi(path);
    if (!fi.exists())
        return QFileInfo(fi.absolutePath()).isDir() ? FileNotFound : PathNotFound;
    if (!fi.isReadable())
        return AccessDenied;
    return 0;
}

int DesktopOpener::prepare(const QString &target, QString &argument, QString &exe) const
{
    // A blank or whitespace-only target is refused as a missing file before anything else is
    // checked.
    if (target.trimmed().isEmpty())
        return FileNotFound;

    argument = target;
    // An address goes to the opener unchanged. A "file:" URL is turned into its local path and is
    // then checked like a plain path, and the opener is handed the absolute form of that path.
    if (!isAddress(target)) {
        const QUrl url(target);
        const QString path = url.isLocalFile() ? url.toLocalFile() : target;
        if (const int problem = fileProblem(path))
            return problem;
        argument = QFileInfo(path).absoluteFilePath();
    }

    // The opener is looked up on every call, so a changed `program` or PATH takes effect at once.
    exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return NoAssociation;
    return 0;
}

namespace {

QProcess *openerProcess(const QString &exe, const QString &argument)
{
    auto *proc = new QProcess;
    proc->setProgram(exe);
    proc->setArguments({argument});
    // With all three standard streams on the null device, the opener can neither wait for input
    // nor write into this program's console.
    proc->setStandardInputFile(QProcess::nullDevice());
    proc->setStandardOutputFile(QProcess::nullDevice());
    proc->setStandardErrorFile(QProcess::nullDevice());
    return proc;
}

// An opener left running is tidied up once it ends.
void letRun(QProcess *proc)
{
    // Parented to the application object, an opener that is still running is also deleted along
    // with that object.
    QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
    if (QCoreApplication::instance())
        proc->setParent(QCoreApplication::instance());
}

} // namespace

int DesktopOpener::open(const QString &target) const
{
    QString argument, exe;
    if (const int refused = prepare(target, argument, exe))
        return refused;

    auto *proc = openerProcess(exe, argument);
    proc->start();
    // An opener that cannot be started at all (for example, a file that is not executable) is
    // answered as NoAssociation.
    if (!proc->waitForStarted()) {
        delete proc;
        return NoAssociation;
    }
    if (proc->waitForFinished(waitMs)) {
        // An opener that crashed gives 0, whatever its exit code.
        const int answer = proc->exitStatus() == QProcess::NormalExit ? answerForExitCode(proc->exitCode()) : 0;
        delete proc;
        return answer;
    }
    // Still running: it has started the viewer itself. Let it go on and tidy
    // up after it.
    letRun(proc);
    return Accepted;
}

void DesktopOpener::openLater(const QString &target, QObject *context, std::function<void(int)> answered) const
{
    QString argument, exe;
    if (const int refused = prepare(target, argument, exe)) {
        if (answered)
            answered(refused);
        return;
    }
    auto *proc = openerProcess(exe, argument);
    letRun(proc);
    // One answer only: the opener's verdict, its failure to start, or, when
    // it keeps running past waitMs, acceptance.
    auto pending = std::make_shared<std::function<void(int)>>(std::move(answered));
    const auto answer = [pending](int a) {
        if (!*pending)
            return;
        const std::function<void(int)> f = std::move(*pending);
        *pending = nullptr;
        f(a);
    };
    // A crash is answered through finished instead. Using context as the receiver disconnects
    // these lambdas once context is destroyed.
    QObject::connect(proc, &QProcess::errorOccurred, context, [proc, answer](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answer(NoAssociation);
        proc->deleteLater();
    });
    QObject::connect(proc, &QProcess::finished, context, [answer](int exitCode, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit ? answerForExitCode(exitCode) : 0);
    });
    // Parented to the process, the timer is deleted along with it.
    auto *timer = new QTimer(proc);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [answer] { answer(Accepted); });
    timer->start(waitMs);
    // The process is started only after every connection is in place, so a start failure reported
    // during start() is not missed.
    proc->start();
}
