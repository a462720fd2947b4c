// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The built program's start-up with the skin engine, run as a child process with its own
// temporary folder: where the engine is written, what is loaded, and how a foreign file, a missing
// export or an unusable temporary folder end. The markers come from the test hooks
// (src/app/test_hooks.h): "skin-engine <file loaded>" and "skin-fatal <message>".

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

#include "support/wait_limit.h"

namespace {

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
};

struct Options {
    QString tmpdir;
    QString program = QStringLiteral(CHENGYU_PROGRAM);
    QStringList settings = {QStringLiteral("CHENGYU_TEST_QUIT=close")};
    // No file may grow in the child: it can write nothing, as when the engine's file is in use.
    bool cannotWrite = false;
};

std::unique_ptr<QProcess> startProgram(const Options& options) {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CHENGYU_TEST_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), options.tmpdir);
    for (const QString& setting : options.settings) {
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    program->setProcessEnvironment(environment);
    if (options.cannotWrite) {
        program->setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit none = {0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        });
    }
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
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const Run run = runProgram({temporary.path() + ending});
        QCOMPARE(run.exitCode, 0);
        const QString folder = temporary.path() + u'/' + kPrivateName;
        const QString file = folder + QStringLiteral("/SkinEngine.so");
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), file);
        QCOMPARE(fileBytes(file), m_engine);
        QCOMPARE(QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
                 QFileDevice::Permissions());
        QVERIFY(run.has(QStringLiteral("shown")));
    }

    // A second copy starts while the first runs: it finds the identical file, cannot (and need
    // not) rewrite it, loads it and runs normally; the first copy's file is left as it was.
    void secondCopyLoadsTheSameFile() {
        QTemporaryDir temporary;
        const std::unique_ptr<QProcess> first =
            startProgram({temporary.path(), QStringLiteral(CHENGYU_PROGRAM), {}});
        QVERIFY(first->waitForStarted(chengyu::test::waitLimitMs()));
        QByteArray firstOutput;
        QTRY_VERIFY_WITH_TIMEOUT((firstOutput += first->readAllStandardError()).contains("shown\n"),
                                 chengyu::test::waitLimitMs());
        const QString file = temporary.path() + u'/' + kPrivateName + QStringLiteral("/SkinEngine.so");
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);

        Options second{temporary.path()};
        second.cannotWrite = true;
        const Run run = runProgram(second);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), file);
        QVERIFY(run.has(QStringLiteral("shown")));

        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(fileBytes(file), m_engine);
        QCOMPARE(first->state(), QProcess::Running);
        first->kill();
        first->waitForFinished();
    }

    // Someone else's library sits where the engine goes. When it can be replaced it is, and the
    // program runs with our engine; when it cannot, the program stops with -1 and names the file.
    // Either way its code never runs.
    void plantedFileIsNeverLoaded_data() {
        QTest::addColumn<bool>("replaceable");
        QTest::newRow("replaceable") << true;
        QTest::newRow("cannot be replaced") << false;
    }
    void plantedFileIsNeverLoaded() {
        QFETCH(bool, replaceable);
        QTemporaryDir temporary;
        const QString folder = temporary.path() + u'/' + kPrivateName;
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString file = folder + QStringLiteral("/SkinEngine.so");
        putBytes(file, m_planted);

        Options options{temporary.path()};
        options.cannotWrite = !replaceable;
        const Run run = runProgram(options);
        QVERIFY(!run.has(QStringLiteral("planted-library-loaded")));
        if (replaceable) {
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(fileBytes(file), m_engine);
        } else {
            QCOMPARE(run.exitCode, 255);
            QVERIFY2(run.find(QStringLiteral("skin-fatal ")).contains(file),
                     qPrintable(run.lines.join(u'\n')));
            QVERIFY(run.has(QStringLiteral("fatal-box")));
            QVERIFY(!run.has(QStringLiteral("shown")));
            QVERIFY(!run.has(QStringLiteral("exit-routine")));
            QCOMPARE(fileBytes(file), m_planted);
        }
    }

    // The temporary folder cannot be used: the engine is written into the executable's folder and
    // found there. The program is copied into a folder of its own for this.
    void unusableTemporaryFolderFallsBackToTheExecutablesFolder_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("private folder writable by others") << QStringLiteral("open");
        QTest::newRow("private folder is a link") << QStringLiteral("link");
    }
    void unusableTemporaryFolderFallsBackToTheExecutablesFolder() {
        QFETCH(QString, what);
        QTemporaryDir scratch;
        const QString programFolder = scratch.path() + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(programFolder));
        const QString program = programFolder + QStringLiteral("/chengyu");
        QVERIFY(QFile::copy(QStringLiteral(CHENGYU_PROGRAM), program));

        QString tmpdir = scratch.path() + QStringLiteral("/tmp");
        if (what == u"missing") {
            tmpdir += QStringLiteral("/does/not/exist");
        } else if (what == u"file") {
            putBytes(tmpdir, "not a folder");
        } else {
            QVERIFY(QDir().mkpath(tmpdir));
            const QString privateFolder = tmpdir + u'/' + kPrivateName;
            if (what == u"open") {
                QVERIFY(QDir().mkpath(privateFolder));
                QVERIFY(::chmod(QFile::encodeName(privateFolder).constData(), 0777) == 0);
            } else {
                QVERIFY(QDir().mkpath(scratch.path() + QStringLiteral("/elsewhere")));
                QVERIFY(QFile::link(scratch.path() + QStringLiteral("/elsewhere"), privateFolder));
            }
        }
        Options options{tmpdir, program};
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 0);
        const QString file = programFolder + QStringLiteral("/SkinEngine.so");
        QCOMPARE(run.find(QStringLiteral("skin-engine ")), file);
        QCOMPARE(fileBytes(file), m_engine);
        QVERIFY(!QFile::exists(scratch.path() + QStringLiteral("/elsewhere/SkinEngine.so")));
    }

    // The engine lacks the export asked for: the program stops with -1 before the window is shown,
    // naming the file and the export.
    void missingExportIsFatal() {
        QTemporaryDir temporary;
        Options options{temporary.path()};
        options.settings << QStringLiteral("CHENGYU_TEST_SKIN_EXPORT=NoSuchExport");
        const Run run = runProgram(options);
        QCOMPARE(run.exitCode, 255);
        const QString message = run.find(QStringLiteral("skin-fatal "));
        QVERIFY2(message.contains(temporary.path() + u'/' + kPrivateName + QStringLiteral("/SkinEngine.so")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("NoSuchExport")), qPrintable(message));
        QVERIFY(run.has(QStringLiteral("fatal-box")));
        QVERIFY(!run.has(QStringLiteral("shown")));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(SkinProgramTest)

#include "skin_program_test.moc"
