// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The help window on Qt (F1): a small window of its own over the main window, modeless, so that
/// the user can keep typing while it is open, holding the help text (view/help_text.h) in a
/// read-only box that can be scrolled, selected and copied. Esc or its close box closes it; F1 in
/// the main window opens it again, or brings it to the front.
///
/// Object names, for tests: the window `帮助窗口`, its text `帮助文字编辑框`.
///
/// Example:
///   auto* help = new HelpWindow(mainWindow);   // hidden
///   help->showOver();                          // shown, active, the text at its start

#include <QDialog>

namespace chengyu {

class HelpWindow final : public QDialog {
public:
    explicit HelpWindow(QWidget* parent);

    /// Shows the window (again), centred over its parent the first time, and activates it.
    void showOver();

protected:
    /// Closing (Esc, the close box) hides the window and gives the main window the keyboard back.
    void done(int result) override;

private:
    bool m_placed = false;
};

}  // namespace chengyu
