// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The toolkit's own texts in Chinese: the edit boxes' context menus (撤销, 复制, 全选, ...) and the
/// other standard strings of Qt's widgets, from Qt's translation file `qtbase_zh_CN.qm` (Debian's
/// qt6-translations-l10n). Where the file is missing they stay in English, as the toolkit has them.
///
/// Example:
///   loadToolkitTranslations();   // true where qtbase_zh_CN.qm is installed
///   keywordBox->createStandardContextMenu()->actions()  // "撤销(&U)", ..., "全选"

#include <QString>

namespace chengyu {

/// Installs the Chinese translations of the toolkit from `folder` (Qt's own translations folder when
/// empty) into the running application, in place of those an earlier call installed. False, with the
/// toolkit's English texts, when the file cannot be loaded there.
bool loadToolkitTranslations(const QString& folder = QString());

}  // namespace chengyu
