// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
// Punctuation that the texts lost or doubled, mended where the right form is sure.
//
// `singleCommas(text)` answers { text, count }: a comma written twice ("过乡里，，荐祝祖考") is one
// comma, nothing stood between them. `restoreDynastyDots(rows)` mends the sources and examples of
// all rows ({ source, example }) in place and answers how many dots it restored.
//
// `standardNumerals(text)` answers { text, count }: a chapter or volume numbered digit by digit
// (第四二回, 卷三八, 第一○六首) in the usual way (第四十二回, 卷三十八, 第一百零六首).
// `historyDots(text)` answers { text, count }: a dynastic history's chapter written without its "·"
// (《陈书宣帝纪》 → 《陈书·宣帝纪》).
// `fullWidthMarks(text)` answers { text, count }: an ASCII comma or pair of single quotes in Chinese
// text ("贫窭，,朝驱", "带有'吉星高照'之意") as the full-width marks of every other text ("，", ‘ ’).
// `starBeforeWork(example)` answers { text, count }: an example that ends with its work right after
// the sentence ("好生不悦。《醒世恒言》卷九") gets the "★" that stands before a work in every other
// example; so does one that names its work in brackets at its end ("…～。（鲁迅《记念刘和珍君》）").
//
// Example: with "宋·苏轼《前赤壁赋》" in one row, "宋苏轼《又答王庠书》" in another becomes
// "宋·苏轼《又答王庠书》"; "宋人《…》" stays, as no row writes "宋·人".
'use strict';

function singleCommas(text) {
  let count = 0;
  const out = text.replace(/，{2,}/gu, () => { count++; return '，'; });
  return { text: out, count };
}

// An attribution writes the dynasty and the author with a "·" between them (明·李贽《焚书》). Where
// the dot is lost (明李贽《…》), it is restored when the file writes the same dynasty and author with
// the dot elsewhere (三国·魏·曹操 writes 魏·曹操); an author never written so is left as it is.
const DYNASTIES = '先秦|秦|西汉|东汉|汉|三国|魏|蜀|吴|西晋|东晋|晋|南朝|北朝|刘宋|宋|齐|梁|陈|北魏|北齐|北周|隋|唐|五代|后唐|后晋|后汉|后周|南唐|前蜀|后蜀|辽|金|元|明|清|近代|现代|当代';
const DYNASTY_DOT = new RegExp(`(?<![\\p{Script=Han}])(${DYNASTIES})·(\\p{Script=Han}{2,4}?)(?=《)`, 'gu');
const DYNASTY_NO_DOT = new RegExp(`(?<![\\p{Script=Han}·])(${DYNASTIES})(\\p{Script=Han}{2,4}?)(?=《)`, 'gu');
function restoreDynastyDots(rows) {
  let restored = 0;
  const known = new Set();
  for (const row of rows) {
    for (const field of ['source', 'example']) {
      for (const m of (row[field] || '').matchAll(DYNASTY_DOT)) known.add(`${m[1]}·${m[2]}`);
    }
  }
  for (const row of rows) {
    for (const field of ['source', 'example']) {
      if (!row[field]) continue;
      row[field] = row[field].replace(DYNASTY_NO_DOT, (whole, dynasty, author) => {
        if (!known.has(`${dynasty}·${author}`)) return whole;
        restored++;
        return `${dynasty}·${author}`;
      });
    }
  }
  return restored;
}

const DIGITS = '〇○零一二三四五六七八九';
const DIGIT = `[${DIGITS}]`;
const NONZERO = '[一二三四五六七八九]';
function digitValue(ch) {
  const i = DIGITS.indexOf(ch);
  return i < 3 ? 0 : i - 2;
}
function spelledNumber(digits) {
  const d = [...digits].map(digitValue);
  const unit = (n) => '〇一二三四五六七八九'[n];
  if (d.length === 2) return (d[0] === 1 ? '' : unit(d[0])) + '十' + (d[1] ? unit(d[1]) : '');
  const tens = d[1] === 0 ? (d[2] ? '零' : '') : `${unit(d[1])}十`;
  return `${unit(d[0])}百${tens}${d[2] ? unit(d[2]) : ''}`;
}
// 第 + two or three digits + a unit; 卷 + two or three digits not followed by another numeral.
const NUMBERED = new RegExp(
  `(第)(${NONZERO}${DIGIT}{1,2})(?=[回折章卷出节首则篇场幕段])|(卷)(${NONZERO}${DIGIT}{1,2})(?![十百千${DIGITS}])`, 'gu');
// A number in Chinese numerals, as the file writes chapters (1 to 999).
function chineseNumber(n) {
  const unit = (d) => '〇一二三四五六七八九'[d];
  if (n < 10) return unit(n);
  if (n < 100) return (Math.floor(n / 10) === 1 ? '' : unit(Math.floor(n / 10))) + '十' + (n % 10 ? unit(n % 10) : '');
  const tens = Math.floor(n / 10) % 10;
  const rest = tens === 0 ? (n % 10 ? `零${unit(n % 10)}` : '') : chineseNumber(n % 100).replace(/^十/u, '一十');
  return `${unit(Math.floor(n / 100))}百${rest}`;
}
const ASCII_NUMBERED = /第([1-9][0-9]{0,2})(?=[回折章卷出节首则篇场幕段])/gu;
function standardNumerals(text) {
  let count = 0;
  let out = text.replace(NUMBERED, (all, di, n1, juan, n2) => {
    count++;
    return (di || juan) + spelledNumber(n1 || n2);
  });
  // Arabic numerals (第31回) as the Chinese ones of every other chapter (第三十一回).
  out = out.replace(ASCII_NUMBERED, (all, n) => {
    count++;
    return `第${chineseNumber(Number(n))}`;
  });
  return { text: out, count };
}

// A dynastic history's title and its chapter written without the "·" between them (《陈书宣帝纪》,
// 《三国志魏志傅嘏传》), as every other title writes it (《陈书·宣帝纪》, 《三国志·魏志·傅嘏传》).
const HISTORIES = '史记|汉书|后汉书|三国志|晋书|宋书|南齐书|梁书|陈书|魏书|北齐书|周书|隋书|南史|北史|旧唐书|新唐书|旧五代史|新五代史|宋史|辽史|金史|元史|明史|清史稿';
const UNDOTTED_HISTORY = new RegExp(`《(${HISTORIES})(?:([魏蜀吴][志书]))?(\\p{Script=Han}{1,6}(?:本纪|世家|列传|纪|传|志))》`, 'gu');
function historyDots(text) {
  let count = 0;
  const out = text.replace(UNDOTTED_HISTORY, (all, book, part, chapter) => {
    count++;
    return `《${book}·${part ? `${part}·` : ''}${chapter}》`;
  });
  return { text: out, count };
}

function starBeforeWork(example) {
  if (!example || example.includes('★')) return { text: example, count: 0 };
  const m = /([。！？”])(《[^《》]+》[^。！？“”★]{0,12})$/u.exec(example);
  if (m) return { text: `${example.slice(0, m.index + 1)}★${m[2]}`, count: 1 };
  // The work in brackets at the end: an author (at most twelve characters, with its dynasty), the
  // title and a locator.
  // (A stray "》" after the locator goes: "（《千重浪》第十章》）".)
  const b = /([。！？”…])（([^（）《》。！？]{0,12}《[^《》]+》[^（）《》。！？“”]{0,12})》?）$/u.exec(example);
  if (b) return { text: `${example.slice(0, b.index + 1)}★${b[2]}`, count: 1 };
  return { text: example, count: 0 };
}

const HAN = '\\p{Script=Han}';
function fullWidthMarks(text) {
  let count = 0;
  let out = text.replace(new RegExp(`(?<=[${HAN}，。；：！？”’～]) ?, ?(?=[${HAN}“‘～])|(?<=[${HAN}～]) ?, ?`, 'gu'), () => {
    count++;
    return '，';
  });
  out = out.replace(new RegExp(`'([${HAN}～][^'“”‘’\\n]{0,30}?)'`, 'gu'), (all, inner) => {
    count++;
    return `‘${inner}’`;
  });
  return { text: out, count };
}

module.exports = { singleCommas, restoreDynastyDots, standardNumerals, starBeforeWork, fullWidthMarks, historyDots };
