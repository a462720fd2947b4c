// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
// The phrase dictionary of Debian's rime-data-terra-pinyin as a witness for readings and names.
//
// terra_pinyin.dict.yaml holds, after its "..." line, rows "phrase<TAB>syllables[<TAB>weight]" in
// traditional characters with numbered tones ("衣錦還鄉	yi4 jin3 huan2 xiang1"). A phrase may have
// several rows. The dictionary writes the changed tones of 一 and 不 ("一丁不識 yi4 ding1 bu2 shi4"),
// which this database does not: 一 is always read yī and 不 bù here, as in every other witness.
//
// `loadTerra(file, toSimplified)` reads the phrases of three characters or more and answers
//   { reading(name) → array of numbered syllables, one per character, or null where unknown;
//     knows(name) → true when the dictionary has the phrase;
//     words → every phrase of two characters or more, as written and in simplified characters }.
// `toSimplified(ch)` maps a traditional character to its simplified form, or answers it unchanged;
// it must leave alone characters that stand in simplified text in their own right (乾, 著), so that
// 乾坤 never vouches for a name written 干坤.
// Where the rows of one phrase read a syllable differently (after the 一/不 normalisation), the
// dictionary says nothing about that syllable: its entry for it is null.
//
// Example: reading('衣锦还乡') → ['yi4', 'jin3', 'huan2', 'xiang1'];
//          reading('一丁不识') → ['yi1', 'ding1', 'bu4', null] (its rows give shi4 and shi2).
'use strict';

const fs = require('fs');

function loadTerra(file, toSimplified) {
  const text = fs.readFileSync(file, 'utf8');
  const body = text.slice(text.indexOf('\n...\n') + 5);
  const phrases = new Map(); // simplified phrase -> array of syllable arrays
  const words = new Set();
  for (const line of body.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [phrase, code] = line.split('\t');
    if (!phrase || !code) continue;
    const chars = [...phrase];
    if (chars.length >= 2) {
      words.add(phrase);
      words.add(chars.map(toSimplified).join(''));
    }
    if (chars.length < 3) continue;
    const syl = code.trim().split(/\s+/);
    if (syl.length !== chars.length || !syl.every((s) => /^[a-z]+[1-5]$/.test(s))) continue;
    const norm = syl.map((s, i) => (chars[i] === '一' ? 'yi1' : chars[i] === '不' ? 'bu4' : s));
    const simp = chars.map(toSimplified).join('');
    if (!phrases.has(simp)) phrases.set(simp, []);
    phrases.get(simp).push(norm);
  }
  function reading(name) {
    const rows = phrases.get(name);
    if (!rows) return null;
    return rows[0].map((s, i) => (rows.every((r) => r[i] === s) ? s : null));
  }
  return { reading, knows: (name) => phrases.has(name), size: phrases.size, words };
}

module.exports = { loadTerra };
