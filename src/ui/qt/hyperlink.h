// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// A hyperlink control: a one-line caption that opens a web address on a press of the left mouse
/// button. The caption is blue (0, 0, 255), (49, 106, 197) while the pointer is over it, and
/// (128, 0, 0) once a press has opened the target, until a later press fails to open it. The
/// pointer is a hand over the link; the link takes no keyboard focus.
///
/// Only http and https targets are opened; any other target fails without being handed on.
///
/// Example:
///   Hyperlink link(u"CC-CEDICT"_s, QUrl("https://www.mdbg.net/"), parent);
///   link.setOpener([](const QUrl&) { return true; });   // tests stand in for the browser
///   QTest::mouseClick(&link, Qt::LeftButton);
///   link.isVisited() == true;  link.captionColour() == QColor(128, 0, 0)

#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>

namespace chengyu {

class Hyperlink final : public QLabel {
public:
    /// Opens a target; true when it could be handed on.
    using Opener = std::function<bool(const QUrl&)>;

    static inline const QColor kLinkColour{0, 0, 255};
    static inline const QColor kHoverColour{49, 106, 197};
    static inline const QColor kVisitedColour{128, 0, 0};

    Hyperlink(const QString& caption, const QUrl& target, QWidget* parent = nullptr);

    /// Replaces the way targets are opened (the default is `openInBrowser`).
    void setOpener(Opener opener);
    const QUrl& target() const { return m_target; }
    bool isVisited() const { return m_visited; }
    /// The colour the caption is drawn in now.
    QColor captionColour() const;

    /// Opens an http or https `url` with the desktop's default action, falling back to `xdg-open`
    /// started directly with the address as its one argument (never through a shell). Returns false
    /// for any other scheme and when both ways fail.
    static bool openInBrowser(const QUrl& url);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateColour();

    QUrl m_target;
    Opener m_opener;
    bool m_hovered = false;
    bool m_visited = false;
};

}  // namespace chengyu
