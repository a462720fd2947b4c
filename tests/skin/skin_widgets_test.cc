// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The skin engine applied to a running application, and the flat styling checked on the pixels of
// grabbed widgets. The suites share one QApplication and run in order: the engine's refusals
// before any skin is applied, then the skin, then the styling on the skinned application, which is
// the order of the program's start-up.

#include <dlfcn.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "support/wait_limit.h"

#include "appearance/control_styling_qt.h"
#include "skin/skin_engine.h"
#include "skin/skin_format.h"
#include "support/skin_test_support.h"
#include "ui/qt/main_window.h"

namespace chengyu {
namespace {

QByteArray shippedSkin() {
    const std::vector<std::uint8_t> bytes = skintest::readBytes(CHENGYU_SKIN_DATA_FILE);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray encoded(const skin::Skin& skin) {
    const std::vector<std::uint8_t> bytes = skin::encodeSkin(skin);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

template <typename Widget>
Widget* control(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

QColor captionColour(QLabel* label) {
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

class SkinEngineTest final : public QObject {
    Q_OBJECT

private:
    void* m_module = nullptr;
    SkinAttachResourceFunction* m_attach = nullptr;

    int attach(const QByteArray& data) {
        return m_attach(data.constData(), static_cast<std::uint32_t>(data.size()), "", 0, 0, 0);
    }

private slots:
    void initTestCase() {
        m_module = ::dlopen(CHENGYU_SKIN_ENGINE_FILE, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(m_module != nullptr, ::dlerror());
        m_attach = reinterpret_cast<SkinAttachResourceFunction*>(::dlsym(m_module, "SkinAttachResource"));
        QVERIFY(m_attach != nullptr);
        // As at start-up: the styling is in place before the skin comes.
        prepareControlStyling();
    }

    // Whatever it is handed that it cannot use, it changes nothing and says why.
    void refusesWhatItCannotApply_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("nullData");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("expected");
        const QByteArray skin = shippedSkin();
        QTest::newRow("one byte short")
            << skin.chopped(1) << false << QByteArray("") << 0 << skin::kSkinInvalidData;
        QTest::newRow("empty") << QByteArray() << false << QByteArray("") << 0 << skin::kSkinInvalidData;
        QTest::newRow("null data") << skin << true << QByteArray("") << 0 << skin::kSkinInvalidData;
        QTest::newRow("another signature") << QByteArray("XXXX").append(skin.mid(4)) << false
                                           << QByteArray("") << 0 << skin::kSkinInvalidData;
        QTest::newRow("a skin name") << skin << false << QByteArray("blue") << 0 << skin::kSkinUnsupported;
        QTest::newRow("flags") << skin << false << QByteArray("") << 1 << skin::kSkinUnsupported;
    }
    void refusesWhatItCannotApply() {
        QFETCH(QByteArray, data);
        QFETCH(bool, nullData);
        QFETCH(QByteArray, name);
        QFETCH(int, flags);
        QFETCH(int, expected);
        MainWindow window;
        const QPalette application = QApplication::palette();
        const QPalette list = control<QListView>(window, "成语列表框")->palette();
        const QFont label = control<QLabel>(window, "标签1")->font();
        const int result = m_attach(nullData ? nullptr : data.constData(),
                                    static_cast<std::uint32_t>(data.size()), name.constData(), flags, 0, 0);
        QCOMPARE(result, expected);
        QCOMPARE(QApplication::palette(), application);
        QCOMPARE(control<QListView>(window, "成语列表框")->palette(), list);
        QCOMPARE(control<QLabel>(window, "标签1")->font(), label);
    }

    // A skin's fonts reach the labels that exist and the class font of labels made later.
    void appliesFonts() {
        MainWindow window;
        skin::Skin skin;
        skin.scope(skin::Scope::label).font = skin::Font{20, 700, {"DejaVu Serif"}};
        QCOMPARE(attach(encoded(skin)), skin::kSkinAttached);
        const QFont existing = control<QLabel>(window, "标签2")->font();
        QCOMPARE(existing.pixelSize(), 20);
        QCOMPARE(existing.weight(), QFont::Bold);
        QCOMPARE(existing.families().value(0), QStringLiteral("DejaVu Serif"));
        QLabel later(QStringLiteral("later"));
        later.ensurePolished();
        QCOMPARE(later.font().pixelSize(), 20);
        // The list has no font in this skin and keeps its own.
        QCOMPARE(control<QListView>(window, "成语列表框")->font().pixelSize(), 14);
    }

    // The shipped skin on a window that exists already, as at start-up; colours a control chose for
    // itself stay, and switching the styling on afterwards keeps the skin.
    void appliesTheShippedSkin() {
        MainWindow window;
        QCOMPARE(attach(shippedSkin()), skin::kSkinAttached);
        const QColor background(0xEE, 0xF3, 0xF8);
        QCOMPARE(QApplication::palette().color(QPalette::Window), background);
        QCOMPARE(window.palette().color(QPalette::Window), background);
        auto* list = control<QListView>(window, "成语列表框");
        QCOMPARE(list->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x31, 0x6A, 0xC5));
        QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(list->font().pixelSize(), 14);
        QCOMPARE(captionColour(control<QLabel>(window, "标签1")), QColor(0x00, 0x3C, 0x73));
        QCOMPARE(control<QLabel>(window, "标签3")->font().pixelSize(), 12);
        QCOMPARE(captionColour(control<QLabel>(window, "标签6")), QColor(128, 128, 128));
        QCOMPARE(captionColour(control<QLabel>(window, "超级链接框1")), QColor(0, 0, 255));
        // Disabled text keeps a disabled look.
        QVERIFY(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText) !=
                QColor(0x1E, 0x2D, 0x3C));

        setControlStyling(1);
        QCOMPARE(QApplication::palette().color(QPalette::Window), background);
        QCOMPARE(list->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x31, 0x6A, 0xC5));
        QLabel later(QStringLiteral("later"));
        later.ensurePolished();
        QCOMPARE(captionColour(&later), QColor(0x00, 0x3C, 0x73));
        setControlStyling(0);
    }

    // The program unloads the engine at exit while the application still exists: nothing may
    // still point into it.
    void applicationWorksAfterUnloading() {
        QVERIFY(::dlclose(m_module) == 0);
        m_module = nullptr;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, chengyu::test::waitLimitMs()));
        QLabel label(QStringLiteral("after"));
        label.ensurePolished();
        const QImage image = window.grab().toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image.pixelColor(2, 2), QColor(0xEE, 0xF3, 0xF8));
        // The skin's font: it names the first of the skin's families that is installed, alone, so
        // that the font system never works out fallbacks for a family it lacks.
        const QStringList skinFamilies = {QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                          QStringLiteral("Noto Sans CJK SC"),
                                          QStringLiteral("Noto Serif CJK SC")};
        QStringList installed;
        for (const QString& family : skinFamilies) {
            if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
                installed.append(family);
            }
        }
        if (installed.isEmpty()) {
            QCOMPARE(label.font().families(), skinFamilies);
        } else {
            QCOMPARE(label.font().families(), QStringList{installed.first()});
        }
    }
};

// Pixels of grabbed widgets.
QColor pixel(QWidget* widget, int x, int y) {
    return widget->grab().toImage().pixelColor(x, y);
}

int countPixels(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

std::unique_ptr<QPushButton> bigButton(const QString& caption) {
    auto button = std::make_unique<QPushButton>(caption);
    QFont font = button->font();
    font.setPixelSize(28);
    button->setFont(font);
    button->resize(140, 56);
    return button;
}

// The colours the styling must draw, written out here rather than read from the styling's own table,
// so that a changed table shows up as a changed picture. Frames of edit boxes and of buttons:
std::pair<QColor, QColor> frameColours(int scheme) {
    switch (scheme) {
        case 2:
            return {QColor(143, 168, 118), QColor(55, 98, 6)};
        case 3:
            return {QColor(165, 172, 178), QColor(118, 116, 108)};
        default:
            return {QColor(123, 158, 189), QColor(0, 60, 115)};
    }
}
// The blue scheme's face of a disabled button and the inner line of the default button.
const QColor kBlueDisabledFace(245, 244, 234);
const QColor kBlueDefaultAccent(120, 170, 220);

class ControlStylingTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { setControlStyling(0); }
    void cleanupTestCase() { setControlStyling(0); }

    void schemesColourFramesOfButtonsAndEditBoxes_data() {
        QTest::addColumn<int>("scheme");
        QTest::newRow("1 blue") << 1;
        QTest::newRow("2 olive") << 2;
        QTest::newRow("3 silver") << 3;
    }
    void schemesColourFramesOfButtonsAndEditBoxes() {
        QFETCH(int, scheme);
        const auto [editFrame, buttonFrame] = frameColours(scheme);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, chengyu::test::waitLimitMs()));
        QVERIFY(setControlStyling(scheme));

        auto* keyword = control<QLineEdit>(window, "关键字编辑框");
        const int kw = keyword->width();
        const int kh = keyword->height();
        QCOMPARE(pixel(keyword, kw / 2, 0), editFrame);
        QCOMPARE(pixel(keyword, 0, kh / 2), editFrame);
        QCOMPARE(pixel(keyword, kw / 2, kh - 1), editFrame);
        QCOMPARE(pixel(keyword, kw / 2, 1), keyword->palette().color(QPalette::Base));

        // The read-only content box: its inner frame is in the button colour.
        auto* content = control<QPlainTextEdit>(window, "成语内容编辑框");
        QCOMPARE(pixel(content, content->width() / 2, 0), editFrame);
        QCOMPARE(pixel(content, content->width() / 2, 1), content->palette().color(QPalette::Button));

        auto* search = control<QPushButton>(window, "搜索按钮");
        QCOMPARE(pixel(search, search->width() / 2, 0), buttonFrame);
        QCOMPARE(pixel(search, 0, search->height() / 2), buttonFrame);
        QCOMPARE(pixel(search, search->width() / 2, search->height() - 1), buttonFrame);
    }

    // The scheme 1 caption colours: black, and RGB(165, 162, 148) when disabled.
    void captionFollowsEnabledState() {
        setControlStyling(1);
        const QColor black(Qt::black);
        const QColor greyed(165, 162, 148);
        auto button = bigButton(QStringLiteral("HIL"));
        button->show();
        QVERIFY(QTest::qWaitForWindowExposed(button.get(), chengyu::test::waitLimitMs()));
        QImage image = button->grab().toImage();
        QVERIFY(countPixels(image, black) > 20);
        QCOMPARE(countPixels(image, greyed), 0);

        button->setEnabled(false);
        image = button->grab().toImage();
        QVERIFY(countPixels(image, greyed) > 20);
        QCOMPARE(countPixels(image, black), 0);

        // The window's own clear button, disabled, has no black caption either.
        MainWindow window;
        auto* clear = control<QPushButton>(window, "清除按钮");
        clear->setEnabled(false);
        image = clear->grab().toImage();
        QCOMPARE(countPixels(image, black), 0);
        QVERIFY(countPixels(image, greyed) > 0);
    }

    // The face follows the state; the default button carries an inner line; the focused one a
    // dotted rectangle.
    void faceFollowsState() {
        setControlStyling(1);
        auto button = bigButton(QStringLiteral("OK"));
        button->show();
        QVERIFY(QTest::qWaitForWindowExposed(button.get(), chengyu::test::waitLimitMs()));
        const int y = button->height() / 2;
        const QColor normal = pixel(button.get(), 4, y);
        button->setDown(true);
        const QColor pressed = pixel(button.get(), 4, y);
        button->setDown(false);
        button->setEnabled(false);
        const QColor disabled = pixel(button.get(), 4, y);
        QCOMPARE(disabled, kBlueDisabledFace);
        QVERIFY(normal != pressed && pressed != disabled && normal != disabled);
        button->setEnabled(true);

        QCOMPARE(pixel(button.get(), 1, y) == kBlueDefaultAccent, false);
        button->setDefault(true);
        QCOMPARE(pixel(button.get(), 1, y), kBlueDefaultAccent);

        auto dottedRow = [&button] {
            const QImage image = button->grab().toImage();
            int dark = 0;
            for (int x = 4; x < image.width() - 4; ++x) {
                dark += image.pixelColor(x, 3) == QColor(Qt::black) ? 1 : 0;
            }
            return dark;
        };
        QCOMPARE(dottedRow(), 0);
        button->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(button.get(), chengyu::test::waitLimitMs()));
        button->setFocus();
        QVERIFY(button->hasFocus());
        QVERIFY(dottedRow() > 10);
    }

    // Lists, labels and links are drawn by the application style whatever the styling does.
    void otherWidgetsAreLeftAlone() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, chengyu::test::waitLimitMs()));
        const char* names[] = {"成语列表框", "标签1", "标签5", "超级链接框1"};
        std::vector<QImage> before;
        for (const char* name : names) {
            before.push_back(control<QWidget>(window, name)->grab().toImage());
        }
        QVERIFY(setControlStyling(1));
        for (std::size_t i = 0; i < std::size(names); ++i) {
            QCOMPARE(control<QWidget>(window, names[i])->grab().toImage(), before[i]);
        }
        auto* list = control<QListView>(window, "成语列表框");
        QVERIFY(pixel(list, list->width() / 2, 0) != frameColours(1).first);
    }

    // Buttons and edit boxes made after the styling was switched on, the fatal error box's among them.
    void laterWidgetsAreStyled() {
        QVERIFY(setControlStyling(1));
        const auto [editFrame, buttonFrame] = frameColours(1);
        QPushButton button(QStringLiteral("later"));
        button.resize(80, 30);
        QCOMPARE(pixel(&button, 40, 0), buttonFrame);
        QLineEdit edit;
        edit.resize(80, 24);
        QCOMPARE(pixel(&edit, 40, 0), editFrame);

        QMessageBox box(QMessageBox::Critical, QStringLiteral("成语词典"), QStringLiteral("message"),
                        QMessageBox::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, chengyu::test::waitLimitMs()));
        auto* ok = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
        QVERIFY(ok != nullptr);
        QCOMPARE(pixel(ok, ok->width() / 2, 0), buttonFrame);
    }

    void schemesSwitchOffAndOn_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("on");
        QTest::newRow("0 off") << 0 << false;
        QTest::newRow("4 off") << 4 << false;
        QTest::newRow("-1 off") << -1 << false;
        QTest::newRow("2 on") << 2 << true;
        QTest::newRow("3 on") << 3 << true;
        QTest::newRow("1 on") << 1 << true;
    }
    void schemesSwitchOffAndOn() {
        QFETCH(int, scheme);
        QFETCH(bool, on);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, chengyu::test::waitLimitMs()));
        auto* search = control<QPushButton>(window, "搜索按钮");
        auto* keyword = control<QLineEdit>(window, "关键字编辑框");
        const QImage plainButton = search->grab().toImage();
        const QImage plainKeyword = keyword->grab().toImage();

        QVERIFY(setControlStyling(1));
        QCOMPARE(setControlStyling(scheme), on);
        QCOMPARE(controlStylingScheme(), scheme);
        if (on) {
            QCOMPARE(pixel(search, search->width() / 2, 0), frameColours(scheme).second);
            QCOMPARE(pixel(keyword, keyword->width() / 2, 0), frameColours(scheme).first);
        } else {
            QCOMPARE(search->grab().toImage(), plainButton);
            QCOMPARE(keyword->grab().toImage(), plainKeyword);
        }
    }
};

}  // namespace
}  // namespace chengyu

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    chengyu::SkinEngineTest engine;
    chengyu::ControlStylingTest styling;
    const int failures = QTest::qExec(&engine, argc, argv) + QTest::qExec(&styling, argc, argv);
    return failures == 0 ? 0 : 1;
}

#include "skin_widgets_test.moc"
