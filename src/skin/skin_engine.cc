// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The engine only hands Qt plain values (palettes, fonts, class names copied by Qt), built from
// texts on the heap: no object, function or literal of this library stays referenced once the call
// returns, which is what lets the program unload it at exit.

#include "skin/skin_engine.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "skin/font_families.h"
#include "skin/skin_format.h"

namespace chengyu::skin {

namespace {

QPalette::ColorRole roleOf(std::uint8_t item) {
    switch (item) {
        case Item::window:
            return QPalette::Window;
        case Item::windowText:
            return QPalette::WindowText;
        case Item::base:
            return QPalette::Base;
        case Item::alternateBase:
            return QPalette::AlternateBase;
        case Item::text:
            return QPalette::Text;
        case Item::button:
            return QPalette::Button;
        case Item::buttonText:
            return QPalette::ButtonText;
        case Item::highlight:
            return QPalette::Highlight;
        case Item::highlightedText:
            return QPalette::HighlightedText;
        default:
            return QPalette::Link;
    }
}

// Text colours keep the palette's disabled colour, so that disabled widgets still look disabled.
bool isTextRole(QPalette::ColorRole role) {
    return role == QPalette::WindowText || role == QPalette::Text || role == QPalette::ButtonText ||
           role == QPalette::HighlightedText;
}

QPalette paletteFor(const ScopeStyle& style, QPalette palette) {
    for (std::uint8_t item = 1; item <= Item::lastColour; ++item) {
        const std::optional<Colour>& colour = style.colours[item];
        if (!colour) {
            continue;
        }
        const QColor value(colour->red, colour->green, colour->blue);
        const QPalette::ColorRole role = roleOf(item);
        if (isTextRole(role)) {
            palette.setColor(QPalette::Active, role, value);
            palette.setColor(QPalette::Inactive, role, value);
        } else {
            palette.setColor(role, value);
        }
    }
    return palette;
}

// The families a skin font names: the first of its families that is installed.
QStringList familiesOf(const Font& wanted) {
    QStringList families;
    for (const std::string& family : wanted.families) {
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    }
    return installedFamily(families);
}

QFont fontFor(const Font& wanted, const QStringList& families, QFont font) {
    font.setFamilies(families);
    font.setPixelSize(wanted.pixelSize);
    font.setWeight(static_cast<QFont::Weight>(wanted.weight));
    return font;
}

bool hasColours(const ScopeStyle& style) {
    for (const auto& colour : style.colours) {
        if (colour) {
            return true;
        }
    }
    return false;
}

// Class palettes and fonts for widgets created later; fonts set on the existing ones, over the
// font they inherited from their window.
void applyScope(const ScopeStyle& style, const char* className) {
    if (hasColours(style)) {
        QApplication::setPalette(paletteFor(style, QApplication::palette()), className);
    }
    if (style.font) {
        const QStringList families = familiesOf(*style.font);
        QApplication::setFont(fontFor(*style.font, families, QApplication::font()), className);
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->inherits(className)) {
                widget->setFont(fontFor(*style.font, families, widget->font()));
            }
        }
    }
}

void applySkin(const Skin& skin) {
    const ScopeStyle& application = skin.scope(Scope::application);
    if (hasColours(application)) {
        QApplication::setPalette(paletteFor(application, QApplication::palette()));
    }
    applyScope(skin.scope(Scope::list), "QListView");
    applyScope(skin.scope(Scope::label), "QLabel");
    // Windows built before the call (the main window, not yet shown) take in the new application
    // palette only when told; their children follow them.
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QApplication::sendEvent(window, &changed);
    }
}

}  // namespace

// Kept in the engine's constant data although nothing reads it (see kSkinEngineMark).
[[gnu::used]] const char* const kCarriedMark = kSkinEngineMark;

}  // namespace chengyu::skin

extern "C" __attribute__((visibility("default"))) int SkinAttachResource(const void* data,
                                                                         std::uint32_t length,
                                                                         const char* name, int flags,
                                                                         int reserved1, int reserved2) {
    using namespace chengyu::skin;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return kSkinNoApplication;
    }
    if (name == nullptr || *name != '\0' || flags != 0 || reserved1 != 0 || reserved2 != 0) {
        return kSkinUnsupported;
    }
    if (data == nullptr) {
        return kSkinInvalidData;
    }
    const std::optional<Skin> skin = parseSkin({static_cast<const std::uint8_t*>(data), length});
    if (!skin) {
        return kSkinInvalidData;
    }
    applySkin(*skin);
    return kSkinAttached;
}
