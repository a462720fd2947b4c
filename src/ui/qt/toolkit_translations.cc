// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace chengyu {

namespace {

// The translator from the last successful call, kept until the next call removes and deletes it;
// null before any success and after a failed call.
QTranslator* g_installed = nullptr;

}  // namespace

bool loadToolkitTranslations(const QString& folder) {
    // The earlier translator goes first, so a failed reload leaves the toolkit's English texts
    // rather than the older translation.
    if (g_installed != nullptr) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        g_installed = nullptr;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Tries the qtbase file for the zh_CN locale in `where`; if loading or installing fails, the
    // new translator is deleted and none stays installed.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), where) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    g_installed = translator;
    return true;
}

}  // namespace chengyu
