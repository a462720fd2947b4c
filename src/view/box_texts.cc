// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "view/box_texts.h"

namespace chengyu {

const std::string& BoxTexts::text(Box box) const {
    switch (box) {
        case Box::keyword:
            // The reader runs only after keywordEdited set the flag; later reads return the cached
            // conversion until the next edit.
            if (m_keywordStale) {
                m_keyword = m_readKeyword();
                m_keywordStale = false;
            }
            return m_keyword;
        case Box::content:
            return m_content;
        case Box::chain:
            break;
    }
    // Box::chain, and any value outside the three enumerators, reach this return.
    return m_chain;
}

void BoxTexts::store(Box box, std::string_view text) {
    switch (box) {
        case Box::keyword:
            m_keyword.assign(text);
            // A written keyword is exact, so a pending stale flag is dropped and the reader is not
            // asked.
            m_keywordStale = false;
            return;
        case Box::content:
            m_content.assign(text);
            return;
        case Box::chain:
            m_chain.assign(text);
            return;
    }
}

}  // namespace chengyu
