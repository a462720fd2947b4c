// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The texts of the three edit boxes as the view gives them out (`boxText`), kept the same way by
/// every view. The content box and the chain box hold exactly what was last written. The keyword
/// box's text belongs to its control, which the user edits: a window says `keywordEdited` on every
/// change, and the next read converts the control's text once through the reader it was given, so
/// the search loops, which read the keyword once per record, convert it once per change. A view
/// without a control (the in-memory one) writes the keyword with `store` as any other box.
///
/// Example:
///   BoxTexts texts([&] { return toGbk(lineEdit->text()); });
///   texts.store(Box::content, "...");  texts.text(Box::content) == "...";
///   texts.keywordEdited();             // the user typed
///   texts.text(Box::keyword);          // the reader runs now, once; later reads give the same text

#include <functional>
#include <string>
#include <string_view>

#include "view/main_window_view.h"

namespace chengyu {

class BoxTexts {
public:
    /// Gives the keyword box control's current text in GBK.
    using KeywordReader = std::function<std::string()>;

    explicit BoxTexts(KeywordReader readKeyword = {}) : m_readKeyword(std::move(readKeyword)) {}

    /// The box's whole current text.
    const std::string& text(Box box) const;
    /// Keeps `text` as the box's text (the window has written it into the control, or there is none).
    void store(Box box, std::string_view text);
    /// The keyword box's control changed its text: the next read asks the reader.
    void keywordEdited() { m_keywordStale = static_cast<bool>(m_readKeyword); }

private:
    KeywordReader m_readKeyword;
    mutable std::string m_keyword;
    mutable bool m_keywordStale = false;
    std::string m_content;
    std::string m_chain;
};

}  // namespace chengyu
