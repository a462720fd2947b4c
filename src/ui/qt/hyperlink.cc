// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/hyperlink.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QProcess>

namespace chengyu {

namespace {

// Only a valid URL with scheme http or https counts. The scheme is compared in lower case, so
// HTTPS passes, while file or mailto do not.
bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

// Clicks go to openInBrowser until setOpener replaces it. The colour is set at once, so the
// caption shows the link colour before any hover.
Hyperlink::Hyperlink(const QString& caption, const QUrl& target, QWidget* parent)
    : QLabel(caption, parent), m_target(target), m_opener(&Hyperlink::openInBrowser) {
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    updateColour();
}

void Hyperlink::setOpener(Opener opener) {
    m_opener = std::move(opener);
}

QColor Hyperlink::captionColour() const {
    return palette().color(QPalette::WindowText);
}

bool Hyperlink::openInBrowser(const QUrl& url) {
    if (!isWebAddress(url)) {
        return false;
    }
    // When the desktop service fails, xdg-open is started detached with the fully encoded URL as
    // its one argument, and whether it started is returned.
    if (QDesktopServices::openUrl(url)) {
        return true;
    }
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

void Hyperlink::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    updateColour();
    QLabel::enterEvent(event);
}

void Hyperlink::leaveEvent(QEvent* event) {
    m_hovered = false;
    updateColour();
    QLabel::leaveEvent(event);
}

void Hyperlink::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    // Each left click sets the visited state afresh. It is true only when the target is a web
    // address, an opener is set and the opener reports success.
    m_visited = isWebAddress(m_target) && m_opener && m_opener(m_target);
    updateColour();
}

void Hyperlink::updateColour() {
    QPalette colours = palette();
    // Hover outranks visited, which outranks the plain link colour.
    const QColor& colour = m_hovered ? kHoverColour : m_visited ? kVisitedColour : kLinkColour;
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

}  // namespace chengyu
