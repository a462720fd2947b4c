// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Runs the built program as a child process and checks how it ends: its exit status and the order
// of the markers that the test hooks print on stderr (see src/app/test_hooks.h).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/wait_limit.h"

namespace {

struct Run {
    int exitCode = -999;
    QStringList markers;
    QString stderrText;
};

// The user's configuration folder of the runs: a fresh one, so that no run reads or writes the
// settings of the user running the tests.
QString configFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

Run runProgram(const QStringList& hookSettings, const QStringList& arguments = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CHENGYU_TEST_TRACE"), QStringLiteral("1"));
    // Under the sanitizers: a leak made by the toolkit's own code (see toolkit_leaks.supp) does not
    // fail the run; ours do.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + (sanitizer.isEmpty() ? "" : ":") +
                                                           QStringLiteral("malloc_context_size=4"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=" CHENGYU_LEAK_SUPPRESSIONS ":print_suppressions=0"));
    for (const QString& setting : hookSettings) {
        const auto parts = setting.split(u'=');
        environment.insert(parts[0], parts[1]);
    }
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CHENGYU_PROGRAM), arguments);
    Run run;
    if (!program.waitForFinished(chengyu::test::waitLimitMs()) ||
        program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitCode();
    const QStringList known = {"created", "shown", "window-released", "exit-routine", "fatal-box"};
    const QByteArray errors = program.readAllStandardError();
    run.stderrText = QString::fromUtf8(errors);
    for (const QByteArray& line : errors.split('\n')) {
        if (known.contains(QString::fromLatin1(line.trimmed()))) {
            run.markers << QString::fromLatin1(line.trimmed());
        }
    }
    return run;
}

class LifecycleTest final : public QObject {
    Q_OBJECT

private slots:
    // Closing by the close box or by Esc: the created event before the window is shown, the window
    // released before the exit routine, which runs once, and exit status 0. Arguments change nothing.
    void closingExitsWithZero_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("close box") << "close" << QStringList{};
        QTest::newRow("Esc") << "esc" << QStringList{};
        QTest::newRow("arguments are ignored")
            << "esc" << QStringList{"-platform", "xcb", "--help", "-style", "nonexistent"};
    }
    void closingExitsWithZero() {
        QFETCH(QString, how);
        QFETCH(QStringList, arguments);
        const Run run = runProgram({"CHENGYU_TEST_QUIT=" + how}, arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.markers, (QStringList{"created", "shown", "window-released", "exit-routine"}));
    }

    // A fatal error in the created event: the box is shown while the window never was, the exit
    // routine does not run, and the process ends with -1 (status 255).
    void fatalErrorInCreatedEvent() {
        const Run run = runProgram({"CHENGYU_TEST_FAIL_CREATED=1", "CHENGYU_TEST_QUIT=close"});
        QCOMPARE(run.exitCode, 255);
        QCOMPARE(run.markers, (QStringList{"created", "fatal-box", "window-released"}));
    }

    // A whole sitting: type, search, select, double-click twice, clear, close. Under the sanitizers'
    // build LeakSanitizer checks the exit, so a leak anywhere in the session fails the exit code.
    void scriptedSessionEndsCleanly() {
        const Run run = runProgram({"CHENGYU_TEST_QUIT=session"});
        // The whole of standard error with a failure: a sanitizer's report says what went wrong.
        QVERIFY2(run.exitCode == 0,
                 qPrintable(QStringLiteral("exit %1\n%2").arg(run.exitCode).arg(run.stderrText)));
        QVERIFY2(run.stderrText.contains("session-chained"), qPrintable(run.stderrText));
        QVERIFY2(run.stderrText.contains("session-done"), qPrintable(run.stderrText));
        // The further searches' readings are prepared once the window is up, not before it is shown.
        const auto prepared = run.stderrText.indexOf(QStringLiteral("searches-prepared"));
        QVERIFY2(prepared > run.stderrText.indexOf(QStringLiteral("shown")), qPrintable(run.stderrText));
        // So is the program's icon, which the window then has.
        const auto icon = run.stderrText.indexOf(QStringLiteral("window-icon\n"));
        QVERIFY2(icon > run.stderrText.indexOf(QStringLiteral("shown")), qPrintable(run.stderrText));
        QCOMPARE(run.markers, (QStringList{"created", "shown", "window-released", "exit-routine"}));
    }

    // The content box starts at the zoom the settings file remembers, read after the first frame; a
    // file that is missing, malformed or cannot be read starts it at the default size and stops
    // nothing. The session's Ctrl+= is then written back, one step larger, over a file that was
    // there or not.
    void rememberedZoom_data() {
        QTest::addColumn<QByteArray>("file");  // "-": none; "/": a folder in the file's place
        QTest::addColumn<int>("startZoom");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("missing") << QByteArray("-") << 100 << QByteArray("zoom=110\n");
        QTest::newRow("malformed") << QByteArray("zoom=big\n") << 100 << QByteArray("zoom=110\n");
        QTest::newRow("out of bounds") << QByteArray("zoom=1000\n") << 100 << QByteArray("zoom=110\n");
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFEzoom", 7) << 100 << QByteArray("zoom=110\n");
        QTest::newRow("unreadable: a folder") << QByteArray("/") << 100 << QByteArray("/");
        QTest::newRow("remembered") << QByteArray("zoom=150\n") << 150 << QByteArray("zoom=175\n");
    }
    void rememberedZoom() {
        QFETCH(QByteArray, file);
        QFETCH(int, startZoom);
        QFETCH(QByteArray, written);
        const QString folder = configFolder() + QStringLiteral("/chengyu");
        const QString path = folder + QStringLiteral("/settings.ini");
        QDir(path).removeRecursively();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(file == "/" ? path : folder));
        if (file != "-" && file != "/") {
            QFile settings(path);
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(file);
        }

        const Run run = runProgram({"CHENGYU_TEST_QUIT=session"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.stderrText));
        QVERIFY2(run.stderrText.contains(QStringLiteral("session-done")), qPrintable(run.stderrText));
        const auto read = run.stderrText.indexOf(QStringLiteral("content-zoom %1\n").arg(startZoom));
        QVERIFY2(read > run.stderrText.indexOf(QStringLiteral("shown")), qPrintable(run.stderrText));
        if (written == "/") {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QFile settings(path);
            QVERIFY(settings.open(QIODevice::ReadOnly));
            QCOMPARE(settings.readAll(), written);
        }
        QDir(path).removeRecursively();
        QFile::remove(path);
    }

    // Memory that cannot be had while the database loads: the same fatal path, never a crash.
    void allocationFailureWhileLoading() {
        const Run run = runProgram({"CHENGYU_TEST_FAIL_LOAD_ALLOCATION=1", "CHENGYU_TEST_QUIT=close"});
        QCOMPARE(run.exitCode, 255);
        QCOMPARE(run.markers, (QStringList{"created", "fatal-box", "window-released"}));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(LifecycleTest)

#include "lifecycle_test.moc"
