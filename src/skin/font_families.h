// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Which of a list of wanted font families a font names, for the skin's fonts and the window's.
///
/// A font that names a family that is not installed, or more than one family, makes the font system
/// work out fallback families for it, a sort of every installed font that costs more than the rest
/// of the first frame's text. So a font names the first wanted family that is installed, alone; the
/// font system still falls back on its own for a character that family lacks. The installed
/// families are the font database's own list, read without asking any family for its styles or
/// writing systems. When none of them is installed, the font names them all, as before.
///
/// Example:
///   font.setFamilies(installedFamily({"SimSun", "Noto Sans CJK SC"}));  // {"Noto Sans CJK SC"} here

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace chengyu {

inline QStringList installedFamily(const QStringList& wanted) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return {family};
        }
    }
    return wanted;
}

}  // namespace chengyu
