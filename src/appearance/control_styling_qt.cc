// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The styling is a proxy around the application style, installed once for the whole application
// (and again only if someone else replaced the application style since):
// with a scheme it draws the frames of edit boxes and whole push buttons itself and hands every
// other element, and every other widget, to the style underneath; without one it hands on
// everything. Switching only changes the scheme and repaints, so the application style (and the
// palettes that were set along with it) is replaced once at most.

#include "appearance/control_styling_qt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTextEdit>
#include <optional>

#include "appearance/flat_scheme.h"

namespace chengyu {

namespace {

int g_scheme = 0;

bool isOn(int scheme) {
    return scheme >= 1 && scheme <= 3;
}

// Line edits of their own; those inside spin boxes and combo boxes belong to those controls.
const QLineEdit* styledLineEdit(const QWidget* widget) {
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    if (edit == nullptr || qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()) != nullptr ||
        qobject_cast<const QComboBox*>(edit->parentWidget()) != nullptr) {
        return nullptr;
    }
    return edit;
}

// Multi-line edit boxes; nullopt for any other widget, else whether the box is read-only.
std::optional<bool> textBoxReadOnly(const QWidget* widget) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return plain->isReadOnly();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        return rich->isReadOnly();
    }
    return std::nullopt;
}

class FlatStyle final : public QProxyStyle {
public:
    explicit FlatStyle(QStyle* base) : QProxyStyle(base) {}

    void setScheme(int scheme) {
        m_scheme = scheme;
        m_colours = flatColours(scheme);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (isOn(m_scheme) && element == PE_PanelLineEdit) {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const QLineEdit* edit = styledLineEdit(widget);
            if (frame != nullptr && frame->lineWidth > 0 && edit != nullptr) {
                painter->fillRect(option->rect.adjusted(2, 2, -2, -2), option->palette.brush(QPalette::Base));
                drawEditFrame(option, painter, edit->isReadOnly());
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (isOn(m_scheme)) {
            if (element == CE_PushButton && qobject_cast<const QPushButton*>(widget) != nullptr) {
                if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                    drawButton(button, painter, widget);
                    return;
                }
            }
            if (element == CE_ShapedFrame) {
                const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                const std::optional<bool> readOnly = textBoxReadOnly(widget);
                if (frame != nullptr && readOnly && frame->frameShape != QFrame::NoFrame &&
                    frame->lineWidth > 0) {
                    drawEditFrame(option, painter, *readOnly);
                    return;
                }
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Room for the two frame lines of a styled edit box.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (isOn(m_scheme) && metric == PM_DefaultFrameWidth &&
            (styledLineEdit(widget) != nullptr || textBoxReadOnly(widget).has_value())) {
            return 2;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (qobject_cast<QPushButton*>(widget) != nullptr) {
            widget->setAttribute(Qt::WA_Hover);  // the face follows the mouse
        }
    }
    using QProxyStyle::polish;

private:
    void drawEditFrame(const QStyleOption* option, QPainter* painter, bool readOnly) const {
        const bool disabled = !(option->state & State_Enabled);
        const QRect outer = option->rect.adjusted(0, 0, -1, -1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(m_colours.editFrame);
        painter->drawRect(outer);
        painter->setPen(option->palette.color(disabled || readOnly ? QPalette::Button : QPalette::Base));
        painter->drawRect(outer.adjusted(1, 1, -1, -1));
        painter->restore();
    }

    void drawButton(const QStyleOptionButton* option, QPainter* painter, const QWidget* widget) const {
        const bool enabled = option->state & State_Enabled;
        const bool pressed = option->state & (State_Sunken | State_On);
        const bool hover = option->state & State_MouseOver;
        QColor top = m_colours.faceTop;
        QColor bottom = m_colours.faceBottom;
        if (!enabled) {
            top = bottom = m_colours.disabledFace;
        } else if (pressed) {
            top = m_colours.pressedTop;
            bottom = m_colours.pressedBottom;
        } else if (hover) {
            top = m_colours.hoverTop;
            bottom = m_colours.hoverBottom;
        }

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient face(frame.topLeft(), frame.bottomLeft());
        face.setColorAt(0, top);
        face.setColorAt(1, bottom);
        painter->setPen(QPen(m_colours.buttonFrame, 1));
        painter->setBrush(face);
        painter->drawRoundedRect(frame, 3, 3);
        if (enabled && !pressed && (option->features & QStyleOptionButton::DefaultButton)) {
            painter->setPen(QPen(m_colours.defaultAccent, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(frame.adjusted(1, 1, -1, -1), 2, 2);
        }
        painter->restore();

        // The caption, in the scheme's colour whatever the palette's disabled look would be.
        QStyleOptionButton label(*option);
        label.rect = subElementRect(SE_PushButtonContents, option, widget);
        const QColor caption = enabled ? m_colours.caption : m_colours.disabledCaption;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            label.palette.setColor(group, QPalette::ButtonText, caption);
        }
        if (label.icon.isNull() && !(label.features & QStyleOptionButton::HasMenu)) {
            label.state |= State_Enabled;  // no etched or dithered disabled text
        }
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);

        if (option->state & State_HasFocus) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QPen(m_colours.caption, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
            painter->restore();
        }
    }

    int m_scheme = 0;
    FlatColours m_colours;
};

QPointer<FlatStyle> g_style;

// Multi-line boxes keep their frame width until told of a change of style.
void repaintAll() {
    QEvent styleChange(QEvent::StyleChange);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (textBoxReadOnly(widget).has_value()) {
            QApplication::sendEvent(widget, &styleChange);
        }
        widget->update();
    }
}

}  // namespace

FlatColours flatColours(int scheme) {
    const FlatScheme colours = flatScheme(scheme);
    const auto qt = [](Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
    return {qt(colours.editFrame),     qt(colours.buttonFrame),   qt(colours.faceTop),
            qt(colours.faceBottom),    qt(colours.hoverTop),      qt(colours.hoverBottom),
            qt(colours.pressedTop),    qt(colours.pressedBottom), qt(colours.disabledFace),
            qt(colours.defaultAccent), qt(colours.caption),       qt(colours.disabledCaption)};
}

void prepareControlStyling() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    if (g_style != nullptr && QApplication::style() == g_style) {
        return;
    }
    auto* style = new FlatStyle(QApplication::style());
    QApplication::setStyle(style);
    g_style = style;
}

bool setControlStyling(int scheme) {
    g_scheme = scheme;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    prepareControlStyling();
    // Off first, then on in the new scheme.
    g_style->setScheme(0);
    if (isOn(scheme)) {
        g_style->setScheme(scheme);
    }
    repaintAll();
    return isOn(scheme);
}

int controlStylingScheme() {
    return g_scheme;
}

}  // namespace chengyu
