// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
// Characters that a byte-wise lower-casing of GBK text changed into others.
//
// Both Chinese sources were once passed, as GBK bytes, through a function that lower-cases ASCII
// letters. A GBK character whose second byte is 0x41–0x5A ('A'–'Z') then became the character whose
// second byte is 0x20 higher: 昇 (95 4E) became 昻 (95 6E), 烝 (9F 41) 焌 (9F 61), 郃 (E0 41) 郺
// (E0 61). Characters of GB2312 are untouched (their second byte is 0xA1 or above), so the damage
// hits the rarer characters: names of people and works, classical words. Not one character of the
// sources has a second byte 0x41–0x5A, while 521 have one of 0x61–0x7A; most of those are genuine
// (祐, 玠, 渟), so each is judged where it stands:
//
// 0. the pair 抜…呴 is a lower-cased pair of brackets around an editor's insertion, as the other
//    records write "[X]" ("《史记·孔子世家》：“抜孔子呴将适陈" → "“[孔子]将适陈");
// 1. a reviewed row of casefold-overrides.tsv decides the character everywhere ("repair", "keep"),
//    or leaves it to the words around it alone ("context");
// 2. else the words around it: when a witness word (CC-CEDICT, the rime phrase dictionary,
//    pinyin-pro's dictionary) of two to four characters covers the place with the upper-case twin
//    ("烝民", "任昉", "王士禛") and none covers it with the character as written, the twin is restored;
// 3. else the character itself: when no witness knows it at all (no word holds it and pinyin-pro has
//    no reading for it) while its twin is a known character, the twin is restored (洪昻 → 洪昇,
//    《小昮》 → 《小旻》).
// Otherwise the character stays as written.
//
// `makeCaseFoldRepair({ words, readableChars, reviewed, gbkBytes, fromGbkBytes })` answers
//   repair(text) → { text, repaired: [[written, restored], ...] }.
//   words: Set of witness words; readableChars: Set of characters some witness reads;
//   reviewed: Map character → 'repair' | 'keep' | 'context'.
'use strict';

const fs = require('fs');

// The character that a GBK character with second byte 0x61–0x7A stood for before the lower-casing,
// or null.
function upperTwin(ch, gbkBytes, fromGbkBytes) {
  if (ch.codePointAt(0) < 0x80) return null;
  const b = gbkBytes(ch);
  if (b.length !== 2 || b[1] < 0x61 || b[1] > 0x7a) return null;
  const twin = fromGbkBytes(Buffer.from([b[0], b[1] - 0x20]));
  if ([...twin].length !== 1 || twin === '\ufffd' || gbkBytes(twin).length !== 2) return null;
  return twin;
}

// Whether a witness word of two to four characters covers position i of chars, with ch there.
function coveredBy(words, chars, i, ch) {
  for (let len = 2; len <= 4; len++) {
    for (let start = i - len + 1; start <= i; start++) {
      if (start < 0 || start + len > chars.length) continue;
      let w = '';
      for (let k = start; k < start + len; k++) w += k === i ? ch : chars[k];
      if (words.has(w)) return true;
    }
  }
  return false;
}

function makeCaseFoldRepair({ words, readableChars, reviewed, gbkBytes, fromGbkBytes }) {
  const inWords = new Set();
  for (const w of words) for (const c of w) inWords.add(c);
  const twins = new Map();
  const twinOf = (ch) => {
    if (!twins.has(ch)) twins.set(ch, upperTwin(ch, gbkBytes, fromGbkBytes));
    return twins.get(ch);
  };
  const unknown = (c) => !inWords.has(c) && !readableChars.has(c);
  return function repair(text) {
    if (!text) return { text, repaired: [] };
    const repaired = [];
    text = text.replace(/抜([^抜呴“”：。，]{1,8})呴/gu, (all, inner) => {
      repaired.push(['抜', '[']);
      repaired.push(['呴', ']']);
      return `[${inner}]`;
    });
    const chars = [...text];
    for (let i = 0; i < chars.length; i++) {
      const ch = chars[i];
      const twin = twinOf(ch);
      if (!twin) continue;
      const verdict = reviewed.get(ch);
      let restore;
      if (verdict === 'repair' || verdict === 'keep') restore = verdict === 'repair';
      else if (coveredBy(words, chars, i, twin) && !coveredBy(words, chars, i, ch)) restore = true;
      else restore = !verdict && unknown(ch) && readableChars.has(twin);
      if (restore) {
        chars[i] = twin;
        repaired.push([ch, twin]);
      }
    }
    return { text: chars.join(''), repaired };
  };
}

// The forms a name would have if its lower-cased characters were restored: each such character
// alone, then all of them together (炳炳焤焤 → 炳炳烺烺).
function caseFoldForms(name, gbkBytes, fromGbkBytes) {
  const chars = [...name];
  const places = chars.map((c, i) => [i, upperTwin(c, gbkBytes, fromGbkBytes)]).filter(([, t]) => t);
  const forms = places.map(([i, t]) => chars.map((c, k) => (k === i ? t : c)).join(''));
  if (places.length > 1) {
    const all = [...chars];
    for (const [i, t] of places) all[i] = t;
    forms.push(all.join(''));
  }
  return forms;
}

// casefold-overrides.tsv: "character<TAB>repair|keep|context<TAB>reason".
function loadCaseFoldOverrides(file) {
  const reviewed = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [ch, verdict, reason] = line.split('\t');
    if ([...(ch || '')].length !== 1 || !['repair', 'keep', 'context'].includes(verdict) || !reason) {
      throw new Error(`casefold-overrides.tsv: bad line "${line}"`);
    }
    reviewed.set(ch, verdict);
  }
  return reviewed;
}

module.exports = { upperTwin, caseFoldForms, makeCaseFoldRepair, loadCaseFoldOverrides };
