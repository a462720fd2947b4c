// The built program's start-up with the skin engine, run as a child process with folders of its
// own: where the engine is written, which places are passed over and why, what is loaded, and how
// the start ends when nothing works, without a display, or with a missing export. Each run has its
// own $TMPDIR, system temporary folder (the hook CHENGYU_TEST_SYSTEM_TEMP), cache folder and, when
// a test sets one, runtime folder. The markers come from the test hooks (src/app/test_hooks.h):
// "skin-engine <file loaded>", "skin-skipped <place and reason>" and "skin-fatal <message>".

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>

#include "support/skin_test_support.h"
#include "support/wait_limit.h"

namespace {

using chengyu::skintest::ScratchMount;

const QString kPrivateName = QStringLiteral("chengyu-%1").arg(::geteuid());

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

struct Run {
    int exitCode = -999;
    QStringList lines;

    bool has(const QString& line) const { return lines.contains(line); }
    QString find(const QString& prefix) const {
        for (const QString& line : lines) {
            if (line.startsWith(prefix)) {
                return line.mid(prefix.size());
            }
        }
        return {};
    }
    QString all() const { return lines.join(u'\n'); }
};

struct Options {
    QString tmpdir;
    QString program = QStringLiteral(CHENGYU_PROGRAM);
    QStringList settings = {QStringLiteral("CHENGYU_TEST_QUIT=close")};
    // No file may grow in the child: it can write nothing, as when the engine's file is in use.
    bool cannotWrite = false;
    mode_t umask = 022;
    QString systemTemporary;  // the hook CHENGYU_TEST_SYSTEM_TEMP
    QString cache;            // XDG_CACHE_HOME
    QString runtime;          // XDG_RUNTIME_DIR; unset when empty
    QStringList unset;        // variables taken out of the child's environment
    // The child sees an empty /proc (its own mount namespace); it ends with kCannotHideProc when
    // it may not make one.
    bool hideProc = false;
};

constexpr int kCannotHideProc = 77;

std::unique_ptr<QProcess> startProgram(const Options& options) {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CHENGYU_TEST_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), options.tmpdir);
    environment.insert(QStringLiteral("CHENGYU_TEST_SYSTEM_TEMP"), options.systemTemporary);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), options.cache);
    if (options.runtime.isEmpty()) {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    } else {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), options.runtime);
    }
    for (const QString& setting : options.settings) {
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    for (const QString& name : options.unset) {
        environment.remove(name);
    }
    program->setProcessEnvironment(environment);
    const bool cannotWrite = options.cannotWrite;
    const mode_t mask = options.umask;
    const bool hideProc = options.hideProc;
    program->setChildProcessModifier([cannotWrite, mask, hideProc] {
        ::umask(mask);
        if (hideProc && (::unshare(CLONE_NEWNS) != 0 ||
                         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                         ::mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0)) {
            ::_exit(kCannotHideProc);
        }
        if (cannotWrite) {
            std::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit none = {0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
    });
    program->start(options.program, {});
    return program;
}

Run finish(QProcess& program) {
    Run run;
    if (!program.waitForFinished(chengyu::test::waitLimitMs()) ||
        program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitCode();
    for (const QByteArray& line : program.readAllStandardError().split('\n')) {
        run.lines << QString::fromUtf8(line.trimmed());
    }
    return run;
}

Run runProgram(const Options& options) {
    const std::unique_ptr<QProcess> program = startProgram(options);
    return finish(*program);
}

// A run's folders inside `sandbox`: tmp ($TMPDIR), system (the system's temporary folder) and cache,
// the first two made here.
Options in(const QTemporaryDir& sandbox) {
    Options options;
    options.tmpdir = sandbox.filePath(QStringLiteral("tmp"));
    options.systemTemporary = sandbox.filePath(QStringLiteral("system"));
    options.cache = sandbox.filePath(QStringLiteral("cache"));
    QDir().mkpath(options.tmpdir);
    QDir().mkpath(options.systemTemporary);
    return options;
}

QString engineIn(const QString& folder) {
    return folder + QStringLiteral("/SkinEngine.so");
}

// The program as installed: a copy in a folder it cannot write to (a read-only mount where the test
// may mount one, else a plain folder). Nothing may land beside it either way.
class InstalledProgram {
public:
    explicit InstalledProgram(const QString& folder)
        : m_folder(folder), m_mount(std::filesystem::path(QFile::encodeName(folder).toStdString()), 0) {
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(CHENGYU_PROGRAM), program());
        m_readOnly = m_mount.makeReadOnly();
    }
    QString program() const { return m_folder + QStringLiteral("/chengyu"); }
    bool nothingBeside() const {
        return QDir(m_folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() == 1;
    }

private:
    QString m_folder;
    ScratchMount m_mount;
    bool m_readOnly = false;
};

// Every place fails: the runtime folder (named `runtime` in `sandbox`), the system's temporary folder
// and the home folder are files, $TMPDIR (`tmpdir`) is missing, and the program is `installed` where
// nothing can be written beside it.
Options everyPlaceFails(const QTemporaryDir& sandbox, const InstalledProgram& installed,
                        const QString& runtime, const QString& tmpdir) {
    Options options = in(sandbox);
    options.runtime = sandbox.filePath(runtime);
    putBytes(options.runtime, "a file");
    options.tmpdir = sandbox.filePath(tmpdir);
    QDir().rmdir(options.systemTemporary);
    putBytes(options.systemTemporary, "a file");
    putBytes(sandbox.filePath(QStringLiteral("home")), "a file");
    options.cache = sandbox.filePath(QStringLiteral("home/.cache"));
    options.program = installed.program();
    return options;
}

class SkinProgramTest final : public QObject {
    Q_OBJECT

private:
    const QByteArray m_engine = fileBytes(QStringLiteral(CHENGYU_SKIN_ENGINE_FILE));
    const QByteArray m_planted = fileBytes(QStringLiteral(CHENGYU_PLANTED_FILE));

private slots:
    void initTestCase() {
        QVERIFY(m_engine.size() > 1000);
        QVERIFY(!m_planted.isEmpty());
    }

    // The engine lands in the private folder with exactly the embedded bytes and is loaded from
    // there, whatever separators end the temporary folder's path.
    void writesAndLoadsTheEngine_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("no trailing separator") << QString();
        QTest::newRow("one") << QStringLiteral("/");
        QTest::newRow("several") << QStringLiteral("///");
    }
    void writesAndLoadsTheEngine() {
        QFETCH(QString, ending);
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        const QString folder = options.tmpdir + u'/' + kPrivateName;
        options.tmpdir += ending;
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), engineIn(folder));
        QCOMPARE(fileBytes(engineIn(folder)), m_engine);
        QCOMPARE(modeOf(folder), mode_t{0700});
        QVERIFY(run.has(QStringLiteral("shown")));
        QVERIFY2(run.find(QStringLiteral("skin-skipped ")).isEmpty(), qPrintable(run.all()));
    }

    // The user's runtime folder comes first.
    void runtimeFolderComesFirst() {
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        options.runtime = sandbox.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(options.runtime));
        QCOMPARE(::chmod(QFile::encodeName(options.runtime).constData(), 0700), 0);
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 0);
        const QString folder = options.runtime + QStringLiteral("/chengyu");
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), engineIn(folder));
        QCOMPARE(modeOf(folder), mode_t{0700});
        QVERIFY(!QFile::exists(options.tmpdir + u'/' + kPrivateName));
    }

    // A second copy starts while the first runs: it finds the identical file, cannot (and need
    // not) rewrite it, loads it and runs normally; the first copy's file is left as it was.
    void secondCopyLoadsTheSameFile() {
        QTemporaryDir sandbox;
        Options first = in(sandbox);
        first.settings.clear();
        const std::unique_ptr<QProcess> running = startProgram(first);
        QVERIFY(running->waitForStarted(chengyu::test::waitLimitMs()));
        QByteArray firstOutput;
        QTRY_VERIFY_WITH_TIMEOUT((firstOutput += running->readAllStandardError()).contains("shown\n"),
                                 chengyu::test::waitLimitMs());
        const QString file = engineIn(first.tmpdir + u'/' + kPrivateName);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);

        Options second = in(sandbox);
        second.cannotWrite = true;
        const Run run = runProgram(second);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), file);
        QVERIFY(run.has(QStringLiteral("shown")));

        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(fileBytes(file), m_engine);
        QCOMPARE(running->state(), QProcess::Running);
        running->kill();
        running->waitForFinished();
    }

    // Someone else's library sits where the engine goes. When it can be replaced it is, and the
    // program runs with our engine; when nothing can be written anywhere, the program stops with -1
    // and says that file is not its own. Either way its code never runs.
    void plantedFileIsNeverLoaded_data() {
        QTest::addColumn<bool>("replaceable");
        QTest::newRow("replaceable") << true;
        QTest::newRow("cannot be replaced") << false;
    }
    void plantedFileIsNeverLoaded() {
        QFETCH(bool, replaceable);
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        const QString folder = options.tmpdir + u'/' + kPrivateName;
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString file = engineIn(folder);
        putBytes(file, m_planted);

        options.cannotWrite = !replaceable;
        const Run run = runProgram(options);
        QVERIFY(!run.has(QStringLiteral("planted-library-loaded")));
        if (replaceable) {
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(fileBytes(file), m_engine);
        } else {
            QCOMPARE(run.exitCode, 255);
            const QString message = run.find(QStringLiteral("skin-fatal "));
            QVERIFY2(message.contains(folder + QStringLiteral("：其中的“SkinEngine.so”不是本程序写入的文件")),
                     qPrintable(run.all()));
            QVERIFY(run.has(QStringLiteral("fatal-box")));
            QVERIFY(!run.has(QStringLiteral("shown")));
            QVERIFY(!run.has(QStringLiteral("exit-routine")));
            QCOMPARE(fileBytes(file), m_planted);
        }
    }

    // Another user made the private folder's name first in $TMPDIR (a folder of theirs, or a link):
    // it is passed over with the reason, and the installed program starts from the system's
    // temporary folder instead.
    void someoneElsesFolderIsPassedOver_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another user's folder")
            << QStringLiteral("owner") << QStringLiteral("属于另一个用户（uid 65534）");
        QTest::newRow("a link of that name")
            << QStringLiteral("link") << QStringLiteral("文件或符号链接占用");
    }
    void someoneElsesFolderIsPassedOver() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        if (what == u"owner" && ::geteuid() != 0) {
            QSKIP(
                "giving a folder to another user needs root; skin_loader_test checks the owner test itself");
        }
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        const QString squatted = options.tmpdir + u'/' + kPrivateName;
        const QString theirs = sandbox.filePath(QStringLiteral("theirs"));
        QVERIFY(QDir().mkpath(theirs));
        QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
        if (what == u"owner") {
            QVERIFY(QDir().rename(theirs, squatted));
            QCOMPARE(::chown(QFile::encodeName(squatted).constData(), 65534, 65534), 0);
        } else {
            QVERIFY(QFile::link(theirs, squatted));
        }
        const InstalledProgram installed(sandbox.filePath(QStringLiteral("bin")));
        options.program = installed.program();

        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.find(QStringLiteral("skin-engine ")),
                 engineIn(options.systemTemporary + u'/' + kPrivateName));
        const QString skipped = run.find(QStringLiteral("skin-skipped "));
        QVERIFY2(skipped.contains(squatted) && skipped.contains(reason), qPrintable(run.all()));
        QVERIFY(installed.nothingBeside());
        QVERIFY(!QFile::exists(engineIn(theirs)));
        QVERIFY(!QFile::exists(engineIn(squatted)));
        QCOMPARE(modeOf(what == u"owner" ? squatted : theirs), mode_t{0777});
    }

    // $TMPDIR on a file system mounted noexec: the engine is written there but cannot be loaded; the
    // place is passed over with that reason. Where the test cannot mount, the load failure is
    // injected at the same step (CHENGYU_TEST_NOEXEC).
    void noexecPlaceIsPassedOver() {
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        const ScratchMount mount(QFile::encodeName(options.tmpdir).toStdString(),
                                 MS_NOEXEC | MS_NOSUID | MS_NODEV);
        if (!mount.mounted()) {
            qInfo("cannot mount a noexec tmpfs here: the load failure is injected instead");
            options.settings << QStringLiteral("CHENGYU_TEST_NOEXEC=") + options.tmpdir;
        }
        const InstalledProgram installed(sandbox.filePath(QStringLiteral("bin")));
        options.program = installed.program();
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.find(QStringLiteral("skin-engine ")),
                 engineIn(options.systemTemporary + u'/' + kPrivateName));
        const QString skipped = run.find(QStringLiteral("skin-skipped "));
        QVERIFY2(skipped.contains(options.tmpdir + u'/' + kPrivateName) &&
                     skipped.contains(QStringLiteral("noexec")),
                 qPrintable(run.all()));
        QVERIFY(installed.nothingBeside());
    }

    // Without /proc no place can load the checked file through its descriptor, and nothing is
    // loaded by name instead: the program stops and says so, and what to do. The child gets an
    // empty /proc where the test may make one, else the descriptors' folder is moved away.
    void noProcIsNamed() {
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        options.hideProc = true;
        Run run = runProgram(options);
        if (run.exitCode == kCannotHideProc) {
            qInfo("cannot hide /proc from the child here: its descriptors' folder is moved away instead");
            options.hideProc = false;
            options.settings << QStringLiteral("CHENGYU_TEST_DESCRIPTOR_FOLDER=/nonexistent/proc/self/fd");
            run = runProgram(options);
        }
        QCOMPARE(run.exitCode, 255);
        const QString message = run.find(QStringLiteral("skin-fatal "));
        QVERIFY2(
            message.contains(options.tmpdir + u'/' + kPrivateName + QStringLiteral("：系统没有挂载 /proc")),
            qPrintable(run.all()));
        QVERIFY2(message.contains(QStringLiteral("mount -t proc proc /proc")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("TMPDIR 设为")), qPrintable(message));
        QVERIFY(!run.has(QStringLiteral("shown")));
    }

    // One start under umask 0277 leaves the private folder 0700, and the next start under 022 runs;
    // a folder of ours left with a broken mode is repaired.
    void umaskCannotSpoilLaterStarts() {
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        const QString folder = options.tmpdir + u'/' + kPrivateName;
        options.umask = 0277;
        const Run narrow = runProgram(options);
        QCOMPARE(narrow.exitCode, 0);
        QCOMPARE(narrow.find(QStringLiteral("skin-engine ")), engineIn(folder));
        QCOMPARE(modeOf(folder), mode_t{0700});

        options.umask = 022;
        const Run normal = runProgram(options);
        QCOMPARE(normal.exitCode, 0);
        QCOMPARE(normal.find(QStringLiteral("skin-engine ")), engineIn(folder));

        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
        const Run repaired = runProgram(options);
        QCOMPARE(repaired.exitCode, 0);
        QCOMPARE(repaired.find(QStringLiteral("skin-engine ")), engineIn(folder));
        QCOMPARE(modeOf(folder), mode_t{0700});
    }

    // $TMPDIR cannot be used: the private folder in the system's temporary folder takes the engine.
    void unusableTmpdirFallsBackToTheSystemTemporaryFolder_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("不存在");
        QTest::newRow("a file") << QStringLiteral("file") << QStringLiteral("不是文件夹");
        QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("无法创建这个文件夹");
        QTest::newRow("full") << QStringLiteral("full") << QStringLiteral("无法写入皮肤引擎：磁盘已满");
    }
    void unusableTmpdirFallsBackToTheSystemTemporaryFolder() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        std::unique_ptr<ScratchMount> mount;
        if (what == u"missing") {
            options.tmpdir += QStringLiteral("/does/not/exist");
        } else if (what == u"file") {
            QVERIFY(QDir().rmdir(options.tmpdir));
            putBytes(options.tmpdir, "not a folder");
        } else if (what == u"full") {
            // Room for the folders, not for the engine.
            mount = std::make_unique<ScratchMount>(QFile::encodeName(options.tmpdir).toStdString(), 0, "64k");
            if (!mount->mounted()) {
                QSKIP("cannot mount a small tmpfs here (needs root)");
            }
        } else {
            mount =
                std::make_unique<ScratchMount>(QFile::encodeName(options.tmpdir).toStdString(), MS_RDONLY);
            if (!mount->mounted()) {
                if (::geteuid() == 0) {
                    QSKIP("root writes into any folder and cannot mount a read-only one here");
                }
                QCOMPARE(::chmod(QFile::encodeName(options.tmpdir).constData(), 0555), 0);
            }
        }
        const InstalledProgram installed(sandbox.filePath(QStringLiteral("bin")));
        options.program = installed.program();
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 0);
        const QString file = engineIn(options.systemTemporary + u'/' + kPrivateName);
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), file);
        QCOMPARE(fileBytes(file), m_engine);
        QVERIFY2(run.find(QStringLiteral("skin-skipped ")).contains(reason), qPrintable(run.all()));
        QVERIFY(installed.nothingBeside());
    }

    // Nothing works: every place is named with its reason, and what the user can do.
    void nothingWorksNamesEachPlaceAndWhy() {
        QTemporaryDir sandbox;
        const InstalledProgram installed(sandbox.filePath(QStringLiteral("bin")));
        const Options options =
            everyPlaceFails(sandbox, installed, QStringLiteral("runtime"), QStringLiteral("tmp/missing"));

        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 255);
        const QString message = run.find(QStringLiteral("skin-fatal "));
        const QString expected[] = {
            options.runtime + QStringLiteral("：无法使用这个文件夹：路径中有一部分不是文件夹"),
            options.tmpdir + QStringLiteral("：无法使用这个文件夹：不存在"),
            options.systemTemporary + QStringLiteral("：无法使用这个文件夹：路径中有一部分不是文件夹"),
            options.cache + QStringLiteral("：无法使用这个文件夹：路径中有一部分不是文件夹"),
            QStringLiteral("用于新建临时文件夹的文件夹 ") + options.tmpdir +
                QStringLiteral("：无法使用这个文件夹：不存在"),
            QStringLiteral("用于新建临时文件夹的文件夹 ") + options.systemTemporary,
            QStringLiteral("把环境变量 TMPDIR 设为"),
        };
        for (const QString& part : expected) {
            QVERIFY2(message.contains(part), qPrintable(part + u'\n' + run.all()));
        }
        QVERIFY(run.has(QStringLiteral("fatal-box")));
        QVERIFY(installed.nothingBeside());
    }

    // Folder names from the environment reach the fatal message, on standard error and in the trace,
    // with their control characters escaped: a title sequence in $XDG_RUNTIME_DIR cannot retitle the
    // terminal the program was started from.
    void folderNamesAreEscapedInMessages() {
        QTemporaryDir sandbox;
        const InstalledProgram installed(sandbox.filePath(QStringLiteral("bin")));
        const Options options = everyPlaceFails(sandbox, installed, QStringLiteral("run\x1B]0;owned\x07"),
                                                QStringLiteral("tmp/missing\x1B[2J"));

        const Run run = runProgram(options);
        QVERIFY2(run.exitCode == 255, qPrintable(run.all()));
        QVERIFY2(!run.all().contains(QChar(0x1B)) && !run.all().contains(QChar(0x07)), qPrintable(run.all()));
        // The fatal message on standard error, one place per line.
        QVERIFY2(run.find(QStringLiteral("· ")).contains(QStringLiteral("run\\x1B]0;owned\\x07")),
                 qPrintable(run.all()));
        QVERIFY2(run.find(QStringLiteral("skin-skipped ")).contains(QStringLiteral("run\\x1B]0;owned\\x07")),
                 qPrintable(run.all()));
        QVERIFY2(run.find(QStringLiteral("skin-fatal ")).contains(QStringLiteral("missing\\x1B[2J")),
                 qPrintable(run.all()));
    }

    // An engine of another version was left in the private folder, and nothing can be written: the
    // message calls it that, not a foreign file.
    void leftoverOfAnotherVersionIsCalledThat() {
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        const QString folder = options.tmpdir + u'/' + kPrivateName;
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        putBytes(engineIn(folder), m_engine + QByteArray("another version"));
        options.cannotWrite = true;
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 255);
        const QString message = run.find(QStringLiteral("skin-fatal "));
        QVERIFY2(message.contains(folder + QStringLiteral("：其中留有另一版本的皮肤引擎，无法换成本版本")),
                 qPrintable(run.all()));
        QVERIFY2(!message.contains(QStringLiteral("不是本程序")), qPrintable(message));
    }

    // No display and no platform chosen, or a chosen platform that cannot start: the program's own
    // fatal path, a message on standard error and exit code -1, not the toolkit's abort.
    void noDisplayIsFatal_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("words");
        QTest::newRow("no display") << QString()
                                    << QStringLiteral(
                                           "没有可用的图形显示：DISPLAY 和 WAYLAND_DISPLAY 都没有设置");
        QTest::newRow("a platform that cannot start")
            << QStringLiteral("no-such-platform") << QStringLiteral("无法连接图形显示，窗口无法打开");
    }
    void noDisplayIsFatal() {
        QFETCH(QString, platform);
        QFETCH(QString, words);
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        options.unset = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                         QStringLiteral("QT_QPA_PLATFORM")};
        if (!platform.isEmpty()) {
            options.unset.removeLast();
            options.settings << QStringLiteral("QT_QPA_PLATFORM=") + platform;
        }
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 255);
        QVERIFY2(run.all().contains(words), qPrintable(run.all()));
        QVERIFY(!run.has(QStringLiteral("created")));
    }

    // The engine lacks the export asked for: the program stops with -1 before the window is shown,
    // naming the file and the export.
    void missingExportIsFatal() {
        QTemporaryDir sandbox;
        Options options = in(sandbox);
        options.settings << QStringLiteral("CHENGYU_TEST_SKIN_EXPORT=NoSuchExport");
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 255);
        const QString message = run.find(QStringLiteral("skin-fatal "));
        QVERIFY2(message.contains(engineIn(options.tmpdir + u'/' + kPrivateName)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("NoSuchExport")), qPrintable(message));
        QVERIFY(run.has(QStringLiteral("fatal-box")));
        QVERIFY(!run.has(QStringLiteral("shown")));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(SkinProgramTest)

#include "skin_program_test.moc"
