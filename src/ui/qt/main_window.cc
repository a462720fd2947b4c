// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window is built from its description: every control is created at its client-area place
// with its caption and style before any event is connected, so building raises nothing. The
// toolkit's own notifications are then translated into the six events of the view:
// - the keyword line edit's textChanged becomes text-changed, except while `setBoxText` writes it
//   (that write raises the event itself, once, so a write of an unchanged text still raises it);
// - the list's selection model becomes item-selected, except while the view moves the selection;
// - a double-click on the list's viewport becomes double-click, wherever it lands;
// - an event filter on the window and its focusable controls looks every key press up in the
//   description's keys (view/window_layout.h) before any control can take it: Enter clicks the
//   search button, Esc closes the window, Tab and Shift+Tab walk the Tab order, and so on.
//
// The idiom list is an `IdiomListView` over `IdiomListModel`: appending stores the GBK bytes only,
// and the view learns of the new rows in one notification before it next paints.

#include "ui/qt/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "skin/font_families.h"
#include "text/gbk_codec.h"
#include "ui/qt/help_window.h"
#include "ui/qt/hyperlink.h"
#include "ui/qt/idiom_list_model.h"
#include "ui/qt/idiom_list_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/toolkit_translations.h"
#include "view/zoom.h"

namespace chengyu {

namespace {

// The fonts of the description, then the nearest that show GBK Chinese on Linux desktops, in this
// order; fonts name the first of them that is installed (skin/font_families.h).
QStringList chineseFamilies() {
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Serif CJK SC")};
}

// The application's font in the Chinese families at `pixels` pixels: 14 for "宋体" of the idiom list
// and the content box, 12 for the default GUI font of a Chinese desktop.
QFont chineseFont(int pixels) {
    QFont font = QApplication::font();
    font.setFamilies(installedFamily(chineseFamilies()));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    return font;
}

// The character height of "宋体" for the list and the content box.
constexpr int kEntriesPixels = 14;

// Each entry is the font's line height plus 2 pixels high, as wide as the list.
class EntryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), option.fontMetrics.height() + 2);
    }
};

// A label that shows its plain text wrapped at its width, lines `lineHeight` pixels apart whatever
// the font's own line spacing (the CJK fonts of Linux desktops space lines wider than the labels
// allow), each line placed by the label's horizontal alignment, spaces kept as written. It lays the
// lines out with the text engine directly: a rich-text document would cost more than all the rest
// of the window's first frame.
class SpacedLabel final : public QLabel {
public:
    SpacedLabel(const QString& text, int lineHeight, QWidget* parent)
        : QLabel(text, parent), m_lineHeight(lineHeight) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const int lines = forEachLine(width, [](QTextLayout&) {});
        return lines * m_lineHeight + contentsMargins().top() + contentsMargins().bottom();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        const QRect area = contentsRect();
        forEachLine(area.width(), [&](QTextLayout& layout) { layout.draw(&painter, area.topLeft()); });
    }

private:
    // Lays out each paragraph of the text at `width` and calls `laidOut` with it; the lines are
    // placed from the top, `m_lineHeight` apart. Returns the number of lines.
    template <typename LaidOut>
    int forEachLine(int width, LaidOut&& laidOut) const {
        QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        int y = 0;
        for (const QString& paragraph : text().split(u'\n')) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                // The baseline four fifths of the line height below the line's top.
                const qreal baseline = m_lineHeight * 4.0 / 5;
                line.setPosition(
                    QPointF(0, y + baseline - line.ascent() - std::max<qreal>(line.leading(), 0)));
                y += m_lineHeight;
            }
            layout.endLayout();
            laidOut(layout);
        }
        return y / m_lineHeight;
    }

    int m_lineHeight;
};

QPlainTextEdit* makeReadOnlyBox(QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return box;
}

// Black text on white for the list and the edit boxes.
void paintBlackOnWhite(QWidget* widget) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    widget->setPalette(colours);
}

// A disabled list draws its entries in the system's grey text colour, on white.
void greyWhenDisabled(QWidget* widget) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Disabled, QPalette::Text, MainWindow::kGreyText);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, MainWindow::kGreyText);
    widget->setPalette(colours);
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor qtColour(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

// A label of the description: one line, or wrapped with lines `kTextLinePitch` apart.
QLabel* makeLabel(const ControlDescription& described, QWidget* parent) {
    const QString text = fromUtf8(described.text);
    switch (described.placement) {
        case TextPlacement::wrappedLeft:
        case TextPlacement::wrappedCentred: {
            auto* label = new SpacedLabel(text, kTextLinePitch, parent);
            label->setAlignment(described.placement == TextPlacement::wrappedLeft
                                    ? Qt::AlignLeft | Qt::AlignTop
                                    : Qt::AlignHCenter | Qt::AlignTop);
            return label;
        }
        case TextPlacement::leftMiddle: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            return label;
        }
        case TextPlacement::none:
        case TextPlacement::centred:
            break;
    }
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The key of the description that `event` is, if any, with the modifiers held.
std::optional<std::pair<Key, Modifiers>> describedKey(const QKeyEvent& event) {
    Modifiers held = kNoModifier;
    held |= event.modifiers().testFlag(Qt::ControlModifier) ? kCtrl : kNoModifier;
    held |= event.modifiers().testFlag(Qt::ShiftModifier) ? kShift : kNoModifier;
    held |= event.modifiers().testFlag(Qt::AltModifier) ? kAlt : kNoModifier;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return std::pair{Key::enter, held};
        case Qt::Key_Escape:
            return std::pair{Key::escape, held};
        case Qt::Key_Tab:
            return std::pair{Key::tab, held};
        case Qt::Key_Backtab:
            return std::pair{Key::tab, held | kShift};
        case Qt::Key_C:
            return std::pair{Key::c, held};
        case Qt::Key_L:
            return std::pair{Key::l, held};
        case Qt::Key_F6:
            return std::pair{Key::f6, held};
        case Qt::Key_F1:
            return std::pair{Key::f1, held};
        case Qt::Key_J:
            return std::pair{Key::j, held};
        case Qt::Key_R:
            return std::pair{Key::r, held};
        case Qt::Key_Left:
            return std::pair{Key::left, held};
        case Qt::Key_Right:
            return std::pair{Key::right, held};
        case Qt::Key_Equal:
            return std::pair{Key::equals, held};
        case Qt::Key_Plus:
            return std::pair{Key::plus, held};
        case Qt::Key_Minus:
            return std::pair{Key::minus, held};
        case Qt::Key_0:
            return std::pair{Key::zero, held};
        default:
            return std::nullopt;
    }
}

// What a multi-line box shows for a GBK text: CR LF starts a new line.
QString displayText(std::string_view gbk) {
    QString text = fromGbk(gbk);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

}  // namespace

MainWindow::MainWindow(MainWindowEvents* events, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_events(events),
      m_boxes([this] {
          const QString typed = m_keyword->text();
          return utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(typed.utf16()),
                                                static_cast<std::size_t>(typed.size())),
                            kKeywordUnheldCharacter);
      }),
      m_zoom(kDefaultZoom) {
    setObjectName(fromUtf8(kWindowCaption));
    setWindowTitle(fromUtf8(kWindowCaption));
    setFixedSize(kOuterSize);
    // The application's font too: a text box lays out its empty document in the application's font
    // as it is made, before it takes the window's, and the desktop's default family is often a
    // name that the font system must first work out fallbacks for.
    QApplication::setFont(chineseFont(12));
    setFont(chineseFont(12));
    // The toolkit's own menus in Chinese, as the rest of the window, from the first window on.
    static const bool translated = loadToolkitTranslations();
    static_cast<void>(translated);
    buildControls();
    connectEvents();
    m_eventsLive = true;
}

MainWindow::~MainWindow() {
    // Nothing raised while the controls go away.
    m_eventsLive = false;
}

QWidget* MainWindow::makeControl(const ControlDescription& described) {
    switch (described.kind) {
        case ControlKind::list: {
            m_model = new IdiomListModel(ListEntries::kMaxEntries, this);
            m_list = new IdiomListView(m_model, this);
            m_list->setModel(m_model);
            m_list->setItemDelegate(new EntryDelegate(m_list));
            m_list->setUniformItemSizes(true);
            m_list->setSelectionMode(QAbstractItemView::SingleSelection);
            m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_list->setTextElideMode(Qt::ElideNone);
            m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            m_list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            paintBlackOnWhite(m_list);
            greyWhenDisabled(m_list);
            return m_list;
        }
        case ControlKind::readOnlyBox: {
            QPlainTextEdit* box = makeReadOnlyBox(this);
            paintBlackOnWhite(box);
            (described.id == ControlId::contentBox ? m_content : m_chain) = box;
            return box;
        }
        case ControlKind::keywordBox:
            m_keyword = new QLineEdit(this);
            m_keyword->setMaxLength(kKeywordMaxLength);
            paintBlackOnWhite(m_keyword);
            return m_keyword;
        case ControlKind::defaultButton:
        case ControlKind::button: {
            auto* button = new QPushButton(fromUtf8(described.text), this);
            button->setDefault(described.kind == ControlKind::defaultButton);
            button->setAutoDefault(false);
            (described.id == ControlId::searchButton ? m_search : m_clear) = button;
            return button;
        }
        case ControlKind::label: {
            QLabel* label = makeLabel(described, this);
            label->setFocusPolicy(Qt::NoFocus);
            if (described.textColour != kTextBlack) {
                // Only a colour of its own: the others take the skin's label colour.
                QPalette colours = label->palette();
                colours.setColor(QPalette::WindowText, qtColour(described.textColour));
                label->setPalette(colours);
            }
            return label;
        }
        case ControlKind::hyperlink:
            return new Hyperlink(fromUtf8(described.text), QUrl(fromUtf8(described.target)), this);
    }
    return nullptr;
}

void MainWindow::buildControls() {
    const QFont entries = chineseFont(kEntriesPixels);
    for (const ControlDescription& described : kControls) {
        QWidget* control = makeControl(described);
        control->setObjectName(fromUtf8(described.name));
        const Place& at = described.place;
        control->setGeometry(at.left, at.top, at.width, at.height);
        if (described.font == FontRole::entries) {
            control->setFont(entries);
        }
        control->setAccessibleName(fromUtf8(described.accessibleName));
        if (!described.accessibleDescription.empty()) {
            control->setAccessibleDescription(fromUtf8(described.accessibleDescription));
        }
        m_controls[static_cast<std::size_t>(described.id) - static_cast<std::size_t>(ControlId::idiomList)] =
            control;
    }

    // The Tab order of the description, also for the toolkit's own focus chain.
    const std::span<const ControlId> order = tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(control(order[i - 1]), control(order[i]));
    }
    // The first focus, when the window is first activated.
    control(order.front())->setFocus(Qt::OtherFocusReason);
}

QWidget* MainWindow::control(ControlId id) const {
    const auto at = static_cast<std::size_t>(id) - static_cast<std::size_t>(ControlId::idiomList);
    return at < m_controls.size() ? m_controls[at] : nullptr;
}

ControlId MainWindow::idOf(const QObject* control) const {
    for (const ControlDescription& described : kControls) {
        if (this->control(described.id) == control) {
            return described.id;
        }
    }
    return ControlId::none;
}

void MainWindow::connectEvents() {
    connect(m_keyword, &QLineEdit::textChanged, this, [this] {
        m_boxes.keywordEdited();
        if (!m_writingKeyword) {
            fire(&MainWindowEvents::onKeywordChanged);
        }
    });
    connect(m_search, &QPushButton::clicked, this, [this] { fire(&MainWindowEvents::onSearchClicked); });
    connect(m_clear, &QPushButton::clicked, this, [this] { fire(&MainWindowEvents::onClearClicked); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!m_quietSelection && m_list->isEnabled() && !selected.isEmpty()) {
                    fire(&MainWindowEvents::onIdiomSelected);
                }
            });
    m_list->onDoubleClick = [this] { fire(&MainWindowEvents::onIdiomDoubleClicked); };

    installEventFilter(this);
    for (const ControlId id : tabOrder()) {
        control(id)->installEventFilter(this);
    }
    // The read-only boxes zoom their own text on Ctrl+wheel: the window takes the wheel first.
    m_content->viewport()->installEventFilter(this);
    m_chain->viewport()->installEventFilter(this);
}

void MainWindow::fire(void (MainWindowEvents::*handler)()) {
    if (m_eventsLive && m_events != nullptr) {
        (m_events->*handler)();
    }
}

void MainWindow::raiseCreated() {
    fire(&MainWindowEvents::onWindowCreated);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        return onBoxWheel(watched, event) || QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        if (const auto key = describedKey(*static_cast<QKeyEvent*>(event))) {
            if (const auto command = commandForKey(key->first, key->second, idOf(watched))) {
                carryOut(*command);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::carryOut(WindowCommand command) {
    switch (command) {
        case WindowCommand::search:
            m_search->click();
            return;
        case WindowCommand::close:
            close();
            return;
        case WindowCommand::focusNext:
        case WindowCommand::focusPrevious: {
            const bool backwards = command == WindowCommand::focusPrevious;
            const ControlId next =
                nextInTabOrder(idOf(QApplication::focusWidget()), backwards, [this](ControlId id) {
                    const QWidget* target = control(id);
                    return target->isEnabled() && target->isVisible();
                });
            if (next != ControlId::none) {
                // The Tab reasons select the keyword box's text, ready to be typed over.
                control(next)->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            }
            return;
        }
        case WindowCommand::focusKeyword:
            m_keyword->setFocus(Qt::ShortcutFocusReason);
            m_keyword->selectAll();
            return;
        case WindowCommand::copySelectedIdiom: {
            const std::int32_t selected = listSelectedIndex();
            if (selected >= 0 && listItemValue(selected) != 0) {
                QGuiApplication::clipboard()->setText(fromGbk(listItemText(selected)));
            }
            return;
        }
        case WindowCommand::showHelp:
            if (m_help == nullptr) {
                m_help = new HelpWindow(this);
            }
            m_help->showOver();
            return;
        case WindowCommand::chainSelectedIdiom:
            if (m_list->isEnabled() && listSelectedIndex() >= 0) {
                fire(&MainWindowEvents::onIdiomDoubleClicked);
            }
            return;
        case WindowCommand::previousEntry:
            fire(&MainWindowEvents::onPreviousEntryRequested);
            return;
        case WindowCommand::nextEntry:
            fire(&MainWindowEvents::onNextEntryRequested);
            return;
        case WindowCommand::randomIdiom:
            fire(&MainWindowEvents::onRandomIdiomRequested);
            return;
        case WindowCommand::zoomIn:
            zoomTo(zoomIn(m_zoom));
            return;
        case WindowCommand::zoomOut:
            zoomTo(zoomOut(m_zoom));
            return;
        case WindowCommand::zoomReset:
            zoomTo(kDefaultZoom);
            return;
    }
}

bool MainWindow::onBoxWheel(QObject* watched, QEvent* event) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier)) {
        return false;
    }
    if (watched == m_content->viewport()) {
        zoomTo(m_wheel.turned(m_zoom, wheel->angleDelta().y()));
        return true;
    }
    return watched == m_chain->viewport();
}

void MainWindow::zoomTo(int percent) {
    if (percent == m_zoom) {
        return;
    }
    setContentZoom(percent);
    if (m_onZoomed) {
        m_onZoomed(m_zoom);
    }
}

void MainWindow::setContentZoom(int percent) {
    percent = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    if (percent == m_zoom) {
        return;
    }
    m_zoom = percent;
    m_content->setFont(chineseFont(zoomedHeight(kEntriesPixels, percent)));
}

void MainWindow::showCentred() {
    if (const QScreen* where = screen()) {
        const QRect area = where->geometry();
        move(area.x() + (area.width() - kOuterSize.width()) / 2,
             area.y() + (area.height() - kOuterSize.height()) / 2);
    }
    showNormal();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { fitOuterFrame(); });
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible()) {
        fitOuterFrame();
    }
}

void MainWindow::fitOuterFrame() {
    // The frame is known only once a window manager has decorated the window.
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0) {
        return;
    }
    const QSize client = kOuterSize - frame;
    if (client == size() || client.width() <= 0 || client.height() <= 0) {
        return;
    }
    setFixedSize(client);
    if (const QScreen* where = screen()) {
        const QRect area = where->geometry();
        move(area.x() + (area.width() - kOuterSize.width()) / 2,
             area.y() + (area.height() - kOuterSize.height()) / 2);
    }
}

void MainWindow::listClear() {
    m_quietSelection = true;
    m_model->clear();
    m_quietSelection = false;
    // A list box that is reset shows its first entry at the top, whatever was scrolled to before.
    m_list->verticalScrollBar()->setValue(0);
}

std::int32_t MainWindow::listAddItem(std::string_view text, std::int32_t value) {
    return m_model->append(text, value);
}

std::int32_t MainWindow::listItemCount() const {
    return m_model->count();
}

std::string MainWindow::listItemText(std::int32_t position) const {
    return std::string(m_model->text(position));
}

std::int32_t MainWindow::listItemValue(std::int32_t position) const {
    return m_model->value(position);
}

std::int32_t MainWindow::listSelectedIndex() const {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MainWindow::setListSelectedIndex(std::int32_t position) {
    m_model->publish();
    const std::int32_t last = m_model->count() - 1;
    if (position > last) {
        position = last;
    }
    m_quietSelection = true;
    if (position < 0) {
        m_list->selectionModel()->clear();
    } else {
        const QModelIndex entry = m_model->index(position);
        m_list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(entry);
    }
    m_quietSelection = false;
}

void MainWindow::setListEnabled(bool enabled) {
    m_list->setEnabled(enabled);
}

std::string MainWindow::boxText(Box box) const {
    return m_boxes.text(box);
}

void MainWindow::setBoxText(Box box, std::string_view text) {
    switch (box) {
        case Box::keyword: {
            const std::u16string wide = gbkToUtf16(text);
            const std::u16string_view kept(wide.data(), keptKeywordLength(wide));
            m_writingKeyword = true;
            m_keyword->setText(QString::fromUtf16(kept.data(), static_cast<qsizetype>(kept.size())));
            m_writingKeyword = false;
            m_boxes.keywordEdited();
            m_keyword->setCursorPosition(0);
            fire(&MainWindowEvents::onKeywordChanged);
            return;
        }
        case Box::content:
        case Box::chain: {
            QPlainTextEdit* edit = box == Box::content ? m_content : m_chain;
            m_boxes.store(box, text);
            edit->setPlainText(displayText(text));
            edit->moveCursor(QTextCursor::Start);
            edit->verticalScrollBar()->setValue(0);
            // The read-only boxes' text-changed has no handler.
            return;
        }
    }
}

}  // namespace chengyu
