// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window is built from its description: every control is created at its client-area place
// with its caption and style before any event is connected, so building raises nothing. The
// toolkit's own notifications are then translated into the six events of the view:
// - the keyword line edit's textChanged becomes text-changed, except while `setBoxText` writes it
//   (that write raises the event itself, once, so a write of an unchanged text still raises it);
// - the list's selection model becomes item-selected, except while the view moves the selection;
// - a double-click on the list's viewport becomes double-click, wherever it lands;
// - an event filter on the window and its focusable controls turns Enter into the search button's
//   click and Esc into closing the window, before any control can take the key.
//
// The idiom list is a QListView over `IdiomListModel` with uniform item sizes: appending stores the
// GBK bytes only, and the view learns of the new rows in one notification before it next paints.

#include "ui/qt/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>

#include "skin/font_families.h"
#include "ui/qt/hyperlink.h"
#include "ui/qt/idiom_list_model.h"
#include "ui/qt/qt_text.h"

namespace chengyu {

namespace {

// The help text, five lines; the third and fourth end in one space.
constexpr const char* kHelpText =
    "1. 要搜索的关键字可为汉字或拼音首拼；\n"
    "2. 输入关键字时自动搜索到的是以所输入关键字为首的成语；\n"
    "3. 点击搜索按钮搜索到的是文字包含所输入关键字的成语； \n"
    "4. 单击成语列表项，显示成语内容； \n"
    "5. 双击成语列表项，则自动成语接龙";

// The idiom database is built from these openly licensed sources; the notice and the two links
// credit them.
constexpr const char* kNoticeText = "成语数据整理自 CC-CEDICT 与 cnchar、chengyu 等开放数据项目";
constexpr const char* kLink1Caption = "CC-CEDICT 汉英词典";
constexpr const char* kLink1Target = "https://www.mdbg.net/chinese/dictionary?page=cc-cedict";
constexpr const char* kLink2Caption = "cnchar 汉字工具库";
constexpr const char* kLink2Target = "https://github.com/theajack/cnchar";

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

// The accessible names: each control's role name, as the window description names it.
void nameForAssistiveTechnology(QWidget* control, const QString& description = QString()) {
    control->setAccessibleName(control->objectName());
    if (!description.isEmpty()) {
        control->setAccessibleDescription(description);
    }
}

// Each entry is the font's line height plus 2 pixels high, as wide as the list.
class EntryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), option.fontMetrics.height() + 2);
    }
};

QLabel* placeLabel(QLabel* label, const char* name, Qt::Alignment alignment, const QRect& place) {
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(alignment);
    label->setGeometry(place);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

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

QPlainTextEdit* makeReadOnlyBox(const char* name, const QRect& place, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(place);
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

// What a multi-line box shows for a GBK text: CR LF starts a new line.
QString displayText(std::string_view gbk) {
    QString text = fromGbk(gbk);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

}  // namespace

// The idiom list: single selection, a click on an entry or a key moves it; a double-click anywhere
// in the entry area is reported; presses that land on no entry leave the selection alone.
//
// Every entry has the same height, so the list places its rows by arithmetic: row r of n lies
// (r - top) rows below the viewport's top edge, where `top` is the vertical scroll bar's value (one
// step per entry). QListView would instead lay out every row on each refill, which for 30,000
// entries costs more than the search that filled them; here a refill costs the same for 10 entries
// or for all, and a paint touches only the rows it shows.
class IdiomListView final : public QListView {
public:
    IdiomListView(IdiomListModel* model, QWidget* parent) : QListView(parent), m_model(model) {}

    std::function<void()> onDoubleClick;
    std::function<void()> onCopy;

    void doItemsLayout() override {
        // No per-row layout: the geometry follows from the row count and the row height.
        QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call)
    }

    QRect visualRect(const QModelIndex& index) const override {
        if (!index.isValid() || index.model() != model() || index.row() >= rows()) {
            return {};
        }
        const int height = rowHeight();
        return {0, (index.row() - top()) * height, viewport()->width(), height};
    }

    QModelIndex indexAt(const QPoint& point) const override {
        if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) {
            return {};
        }
        const int row = top() + point.y() / rowHeight();
        return row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (!index.isValid()) {
            return;
        }
        const int row = index.row();
        const int visible = fullRows();
        int value = top();
        switch (hint) {
            case PositionAtTop:
                value = row;
                break;
            case PositionAtBottom:
                value = row - visible + 1;
                break;
            case PositionAtCenter:
                value = row - visible / 2;
                break;
            case EnsureVisible:
                if (row < top()) {
                    value = row;
                } else if (row >= top() + visible) {
                    value = row - visible + 1;
                }
                break;
        }
        verticalScrollBar()->setValue(value);
    }

protected:
    void updateGeometries() override {
        const int visible = fullRows();
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setPageStep(visible);
        verticalScrollBar()->setRange(0, std::max(0, rows() - visible));
        horizontalScrollBar()->setRange(0, 0);
        QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call)
    }

    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return top() * rowHeight(); }

    void scrollContentsBy(int, int dy) override { viewport()->scroll(0, dy * rowHeight()); }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers) override {
        const int count = rows();
        if (count == 0) {
            return {};
        }
        const QModelIndex current = currentIndex();
        const int row = current.isValid() ? current.row() : -1;
        // A list box pages by one entry less than it shows, so the entry at the edge stays in view.
        const int page = std::max(1, fullRows() - 1);
        int next = row;
        switch (action) {
            case MoveUp:
            case MovePrevious:
                next = row < 0 ? 0 : row - 1;
                break;
            case MoveDown:
            case MoveNext:
                next = row + 1;
                break;
            case MovePageUp:
                next = row - page;
                break;
            case MovePageDown:
                next = row < 0 ? 0 : row + page;
                break;
            case MoveHome:
                next = 0;
                break;
            case MoveEnd:
                next = count - 1;
                break;
            case MoveLeft:
            case MoveRight:
                return current;
        }
        return model()->index(std::clamp(next, 0, count - 1), 0, rootIndex());
    }

    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override {
        const QRect area = rect.normalized();
        const int count = rows();
        if (count == 0 || area.bottom() < 0) {
            return;
        }
        const int height = rowHeight();
        const int first = std::clamp(top() + std::max(0, area.top()) / height, 0, count - 1);
        const int last = std::clamp(top() + area.bottom() / height, 0, count - 1);
        selectionModel()->select(
            QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())),
            command);
    }

    QRegion visualRegionForSelection(const QItemSelection& selection) const override {
        QRegion region;
        const int height = rowHeight();
        for (const QItemSelectionRange& range : selection) {
            const int first = std::max(range.top(), top());
            const int last = std::min(range.bottom(), top() + viewport()->height() / height + 1);
            if (first <= last) {
                region +=
                    QRect(0, (first - top()) * height, viewport()->width(), (last - first + 1) * height);
            }
        }
        return region;
    }

    void paintEvent(QPaintEvent* event) override {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        QPainter painter(viewport());
        const int count = rows();
        const int height = rowHeight();
        const QRect area = event->rect();
        const int first = top() + std::max(0, area.top()) / height;
        const int last = std::min(count - 1, top() + area.bottom() / height);
        const QModelIndex current = currentIndex();
        const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
        const QStyle::State state = option.state;
        const bool enabled = state.testFlag(QStyle::State_Enabled);
        const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
        const QModelIndex hover = viewport()->underMouse() ? indexAt(pointer) : QModelIndex();
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model()->index(row, 0, rootIndex());
            option.rect = QRect(0, (row - top()) * height, viewport()->width(), height);
            option.state = state;
            if (selectionModel()->isSelected(index)) {
                option.state |= QStyle::State_Selected;
            }
            if (enabled) {
                option.palette.setCurrentColorGroup(QPalette::Normal);
            }
            if (focus && index == current) {
                option.state |= QStyle::State_HasFocus;
            }
            option.state.setFlag(QStyle::State_MouseOver, index == hover);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }

protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Rows appended by the last handler are drawn in this very paint.
            m_model->publish();
            executeDelayedItemsLayout();
        }
        return QListView::viewportEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        m_model->publish();
        if (event->matches(QKeySequence::Copy)) {
            // Copies the selected idiom's name, as the edit boxes copy their selection.
            if (onCopy) {
                onCopy();
            }
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }

    // A list box selects with the left button only: the other buttons neither select nor drag.
    void mousePressEvent(QMouseEvent* event) override {
        m_model->publish();
        if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
            event->accept();
            return;
        }
        QListView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // Dragging with another button held selects nothing; plain moves still track the pointer.
        if (event->buttons() != Qt::NoButton && !event->buttons().testFlag(Qt::LeftButton)) {
            event->accept();
            return;
        }
        QListView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        QListView::mouseReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        m_model->publish();
        event->accept();
        if (event->button() != Qt::LeftButton) {
            return;
        }
        if (indexAt(event->position().toPoint()).isValid()) {
            QListView::mouseDoubleClickEvent(event);
        }
        if (isEnabled() && onDoubleClick) {
            onDoubleClick();
        }
    }

    // A single-selection list box never drops its selection on Ctrl+click or Ctrl+Space.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const auto command = QListView::selectionCommand(index, event);
        return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
    }

    // Typing letters does not move the selection; only the arrows, pages, Home and End do.
    void keyboardSearch(const QString&) override {}

private:
    int rows() const { return model() == nullptr ? 0 : model()->rowCount(rootIndex()); }
    int top() const { return verticalScrollBar()->value(); }
    // The delegate's height for an entry: the font's line height plus 2 pixels.
    int rowHeight() const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return std::max(1, itemDelegate()->sizeHint(option, QModelIndex()).height());
    }
    // The entries that fit whole in the viewport, at least one.
    int fullRows() const { return std::max(1, viewport()->height() / rowHeight()); }

    IdiomListModel* m_model;
};

MainWindow::MainWindow(MainWindowEvents* events, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_events(events) {
    setObjectName(QStringLiteral("成语词典"));
    setWindowTitle(QStringLiteral("成语词典"));
    setFixedSize(kOuterSize);
    // The application's font too: a text box lays out its empty document in the application's font
    // as it is made, before it takes the window's, and the desktop's default family is often a
    // name that the font system must first work out fallbacks for.
    QApplication::setFont(chineseFont(12));
    setFont(chineseFont(12));
    buildControls();
    connectEvents();
    m_eventsLive = true;
}

MainWindow::~MainWindow() {
    // Nothing raised while the controls go away.
    m_eventsLive = false;
}

void MainWindow::buildControls() {
    const QFont entries = chineseFont(14);

    m_model = new IdiomListModel(IdiomListModel::kDefaultCapacity, this);
    m_list = new IdiomListView(m_model, this);
    m_list->setObjectName(QStringLiteral("成语列表框"));
    m_list->setGeometry(0, 32, 176, 416);
    m_list->setFont(entries);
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

    m_content = makeReadOnlyBox("成语内容编辑框", QRect(176, 32, 376, 320), this);
    m_content->setFont(entries);
    paintBlackOnWhite(m_content);
    m_chain = makeReadOnlyBox("成语接龙编辑框", QRect(176, 381, 376, 67), this);
    paintBlackOnWhite(m_chain);

    m_keyword = new QLineEdit(this);
    m_keyword->setObjectName(QStringLiteral("关键字编辑框"));
    m_keyword->setGeometry(46, 452, 108, 24);
    m_keyword->setMaxLength(std::numeric_limits<int>::max());
    paintBlackOnWhite(m_keyword);

    m_search = new QPushButton(QStringLiteral("搜索"), this);
    m_search->setObjectName(QStringLiteral("搜索按钮"));
    m_search->setGeometry(158, 450, 64, 33);
    m_search->setDefault(true);
    m_search->setAutoDefault(false);

    m_clear = new QPushButton(QStringLiteral("清除"), this);
    m_clear->setObjectName(QStringLiteral("清除按钮"));
    m_clear->setGeometry(224, 452, 35, 27);
    m_clear->setAutoDefault(false);

    const Qt::Alignment centred = Qt::AlignCenter;
    placeLabel(new QLabel(QStringLiteral("成语列表"), this), "标签1", centred, QRect(10, 11, 152, 16));
    placeLabel(new QLabel(QStringLiteral("成语内容"), this), "标签2", centred, QRect(176, 10, 376, 16));
    placeLabel(new QLabel(QStringLiteral("成语接龙"), this), "标签3", centred, QRect(176, 354, 376, 16));
    placeLabel(new QLabel(QStringLiteral("搜索："), this), "标签4", Qt::AlignLeft | Qt::AlignVCenter,
               QRect(6, 453, 40, 24));
    placeLabel(new SpacedLabel(QString::fromUtf8(kHelpText), 15, this), "标签5", Qt::AlignLeft | Qt::AlignTop,
               QRect(1, 491, 335, 77));
    QLabel* notice = placeLabel(new SpacedLabel(QString::fromUtf8(kNoticeText), 15, this), "标签6",
                                Qt::AlignHCenter | Qt::AlignTop, QRect(272, 456, 304, 32));
    QPalette grey = notice->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    notice->setPalette(grey);

    auto* link1 =
        new Hyperlink(QString::fromUtf8(kLink1Caption), QUrl(QString::fromUtf8(kLink1Target)), this);
    link1->setObjectName(QStringLiteral("超级链接框1"));
    link1->setGeometry(360, 496, 168, 24);
    auto* link2 =
        new Hyperlink(QString::fromUtf8(kLink2Caption), QUrl(QString::fromUtf8(kLink2Target)), this);
    link2->setObjectName(QStringLiteral("超级链接框2"));
    link2->setGeometry(360, 528, 168, 24);

    nameForAssistiveTechnology(m_list,
                               QStringLiteral("以关键字开头或包含关键字的成语；单击显示成语内容，双击接龙"));
    nameForAssistiveTechnology(
        m_keyword, QStringLiteral("输入汉字、拼音首字母或全拼，边输入边搜索；回车搜索包含关键字的成语"));
    nameForAssistiveTechnology(m_content, QStringLiteral("所选成语的拼音、解释、出处、示例等"));
    nameForAssistiveTechnology(m_chain, QStringLiteral("双击成语列表项接成的成语接龙"));
    nameForAssistiveTechnology(m_search, QStringLiteral("搜索文字包含关键字的成语"));
    nameForAssistiveTechnology(m_clear, QStringLiteral("清除关键字、成语内容和成语接龙"));
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        label->setAccessibleName(label->text());
    }
    for (Hyperlink* link : {link1, link2}) {
        link->setAccessibleName(link->text());
        link->setAccessibleDescription(link->target().toString());
    }

    // Ctrl+L and F6 go to the keyword box with its text selected, ready to be typed over.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            m_keyword->setFocus(Qt::ShortcutFocusReason);
            m_keyword->selectAll();
        });
    }

    // Tab order: content box, clear button, idiom list, search button, keyword box, chain box.
    QWidget::setTabOrder(m_content, m_clear);
    QWidget::setTabOrder(m_clear, m_list);
    QWidget::setTabOrder(m_list, m_search);
    QWidget::setTabOrder(m_search, m_keyword);
    QWidget::setTabOrder(m_keyword, m_chain);
    // The first focus, when the window is first activated.
    m_content->setFocus(Qt::OtherFocusReason);
}

void MainWindow::connectEvents() {
    connect(m_keyword, &QLineEdit::textChanged, this, [this] {
        m_keywordTextValid = false;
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
    m_list->onCopy = [this] {
        const std::int32_t selected = listSelectedIndex();
        if (selected >= 0 && listItemValue(selected) != 0) {
            QGuiApplication::clipboard()->setText(fromGbk(listItemText(selected)));
        }
    };

    for (QWidget* control :
         std::initializer_list<QWidget*>{this, m_list, m_keyword, m_content, m_chain, m_search, m_clear}) {
        control->installEventFilter(this);
    }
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
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && held == Qt::NoModifier) {
            m_search->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
    switch (box) {
        case Box::keyword:
            if (!m_keywordTextValid) {
                m_keywordText = toGbk(m_keyword->text());
                m_keywordTextValid = true;
            }
            return m_keywordText;
        case Box::content:
            return m_contentText;
        case Box::chain:
            break;
    }
    return m_chainText;
}

void MainWindow::setBoxText(Box box, std::string_view text) {
    switch (box) {
        case Box::keyword:
            m_writingKeyword = true;
            m_keyword->setText(fromGbk(text));
            m_writingKeyword = false;
            m_keywordTextValid = false;
            m_keyword->setCursorPosition(0);
            fire(&MainWindowEvents::onKeywordChanged);
            return;
        case Box::content:
        case Box::chain: {
            QPlainTextEdit* edit = box == Box::content ? m_content : m_chain;
            (box == Box::content ? m_contentText : m_chainText).assign(text);
            edit->setPlainText(displayText(text));
            edit->moveCursor(QTextCursor::Start);
            edit->verticalScrollBar()->setValue(0);
            // The read-only boxes' text-changed has no handler.
            return;
        }
    }
}

}  // namespace chengyu
