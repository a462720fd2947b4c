// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/help_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <string>

#include "view/help_text.h"

namespace chengyu {

namespace {

// The size is passed explicitly because a string_view need not end in a NUL.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // Tests find the window and its text box by these object names.
    setObjectName(QStringLiteral("帮助窗口"));
    setWindowTitle(fromUtf8(kHelpCaption));
    // Modeless, so the main window keeps taking keys while help is open.
    setModal(false);
    resize(kHelpWidth, kHelpHeight);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("帮助文字编辑框"));
    text->setAccessibleName(fromUtf8(kHelpCaption));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setPlainText(fromUtf8(helpText()));

    auto* layout = new QVBoxLayout(this);
    // No margins, so the text box fills the whole window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
}

void HelpWindow::showOver() {
    // Centring happens only on the first showing; later the window reappears where it was left.
    // With the parent centred at (500, 400) and a 300 by 200 window, the top-left goes to (350,
    // 300).
    if (!m_placed && parentWidget() != nullptr) {
        const QRect over = parentWidget()->frameGeometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::done(int result) {
    // QDialog::done hides the window first, and the parent is then activated so keyboard input
    // goes back to it.
    QDialog::done(result);
    if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
}

}  // namespace chengyu
