// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
// A work's locator that a lost opening quotation mark left inside the quotation: "《西游记》：“六回他因…"
// is "《西游记》六回：“他因…"; likewise "之二" (the second of a set of poems), "卷五", and the dates and
// issues of a periodical ("《人民日报》：“1964.1.26一旦…", "1977年第12期", "1977年4期").
//
// `fixLocatorInQuote(source, { name, listed })` moves each such locator before "：“", except where the
// evidence says the characters belong to the passage:
//  - a name's first characters start inside the would-be locator and run past its end: the idiom's
//    own name ("：“三折肱知为良医" in 三折肱为良医, "：“之三一朝千里" in 一朝千里: only "之三" moves), the
//    work's title (白居易《三年为刺史》：“之二三年为刺史…": "之二" moves), or any listed idiom by its
//    first three characters or more (久病成医 quoting "三折肱，知为良医"); what is left before the
//    name moves only if it is a whole locator itself;
//  - the text before "：“" already ends with a locator (《孽海花》第七回：“一回头时…");
//  - the passage would begin with a punctuation mark ("八卷：“。");
//  - "N则" without 第: "一则…，二则…" is "on the one hand … on the other".
// A genre label (套曲), the work a commentary or a compilation cites (注引《江表传》, 卷十四引《十二真君传》),
// a commentator named inside the quotation with the work he cites (：“刘孝标注引《卫玠别传》…) and a
// volume (：“上卷…, ：“下册…, ：“卷上…) and the dictionary's verb 载 (：“载秦二世二年…) move before
// "：“" too, and so does
// a section's bare number that a pronoun, 此 or a conjunction (但, 就, 可是, 可惜) follows
// ("《四世同堂》：“二九他太注意…", "第一部：“九你…", "《子夜》：“九此等…"): a number counts none of them,
// unless a name begins inside it.
// Returns { text, moved }. `listed(prefix)` tells whether a listed idiom begins with `prefix`.
'use strict';

const DIGITS = '一二三四五六七八九十百千零〇○0-9';
// A number, not 百 or 千 alone ("百折千回" is no locator), taken whole.
const NUMERAL = `(?:(?![百千]+[^${DIGITS}])[${DIGITS}]+(?![${DIGITS}]))`;
const UNIT = '[回折卷出章节场幕首篇段编]';
const CHAPTER = `第?${NUMERAL}${UNIT}|第${NUMERAL}则|之${NUMERAL}|卷${NUMERAL}`;
const DATE = `[0-9]{4}(?:[.．][0-9]{1,2}){1,2}|[0-9]{4}年(?:[0-9]{0,2}第${NUMERAL}期|第?[0-9]{1,2}期|[0-9]{1,2}月(?:[0-9]{1,2}日)?)?`;
const LOCATOR = `(?:${CHAPTER}|${DATE})(?![0-9])`;
const IN_QUOTE = new RegExp(`：“((?:${LOCATOR})+)(?=[^”])`, 'gu');
const WHOLE = new RegExp(`^${LOCATOR}$`, 'u');
const ENDS_IN_LOCATOR = new RegExp(`(?:${CHAPTER})$`, 'u');
const PUNCTUATION = /^[，。；：、！？”’）]/u;

// The work's title that the quotation follows: the last 《…》 before it, whole and after its last "·".
function titlesBefore(before) {
  const open = before.lastIndexOf('《');
  const close = before.lastIndexOf('》');
  if (open < 0 || close < open) return [];
  const inner = before.slice(open + 1, close);
  const dot = inner.lastIndexOf('·');
  return dot < 0 ? [inner] : [inner, inner.slice(dot + 1)];
}

// Where a name begins inside the first `n` characters of `quote` and runs past them: the idiom's own
// name or the work's title by two characters or more, a listed idiom by three or more; the index of
// the first such place, or n.
function nameBeginsInside(before, n, quote, name, listed) {
  const q = [...quote];
  const words = [[...name], ...titlesBefore(before).map((t) => [...t])];
  const opens = (p, word, least) => {
    const m = Math.max(least, n - p + 1);
    return m <= word.length && q.slice(p, p + m).join('') === word.slice(0, m).join('');
  };
  for (let p = 0; p < n; p++) {
    const m = Math.max(3, n - p + 1);
    if (words.some((w) => opens(p, w, 2)) || (listed && q.length >= p + m && listed(q.slice(p, p + m).join('')))) return p;
  }
  return n;
}

// How many characters of `locator` (which opens `quote`) move out of the quotation.
function movableLength(before, locator, quote, name, listed) {
  if (ENDS_IN_LOCATOR.test(before)) return 0;
  const loc = [...locator];
  const cut = nameBeginsInside(before, loc.length, quote, name, listed);
  if (cut === 0) return 0;
  if (cut < loc.length && !WHOLE.test(loc.slice(0, cut).join(''))) return 0;
  if (PUNCTUATION.test([...quote].slice(cut).join(''))) return 0;
  return cut;
}

// A genre label after the title ("《斗鹌鹑·自悟》：“套曲看了些…"), and the work that a commentary cites
// ("注引：“《江表传》士别三日…", "注引：“王隐《蜀记》隗嚣…", "卷十四引：“《十二真君传》真君…", "引：“南朝梁袁昂
// 《古今书评》羊欣书…"): both belong before the quotation.
const LABEL_IN_QUOTE = /》：“(套曲)(?=\p{Script=Han})/gu;
const CITED_TITLE_IN_QUOTE = /引：“([\p{Script=Han}·]{0,8}《[^《》“”]+》)(?=\p{Script=Han})/gu;
// A volume of the work ("《传习录》：“上卷不知先生…", "《清宫外史》：“下册至于…"), and a commentator who
// cites a work, named before the passage ("《世说新语·言语》：“刘孝标注引《卫玠别传》裴叔道曰…", "李贤注引
// 谢承《后汉书》…", with a following 曰): both belong before the quotation. A commentary that cites no
// title ("裴松之注引孙皓侍中李仁之言…") stays, as nothing shows where its passage begins.
const VOLUME_IN_QUOTE = /》：“([上中下][卷册]|卷[上中下])(?=[\p{Script=Han}[［‘《])/gu;
// The dictionary's own verb 载 ("records") that opens a retelling ("《史记·李斯列传》：“载秦二世二年七月…"):
// it belongs before the quotation. Not in a poem's quotation, which may open with 载 itself
// ("《诗经·鄘风·载驰》：“载驰载驱"), nor before a comma ("：“载，信所出奇兵…"), where the retelling
// quotes nothing and nothing shows where the quoted words begin.
const RECORDS_IN_QUOTE = /(《[^《》]*》)：“载(?=\p{Script=Han})/gu;
const COMMENTARY_IN_QUOTE = /》：“(\p{Script=Han}{2,3}注引[\p{Script=Han}·]{0,8}《[^《》“”]+》曰?)(?=\p{Script=Han})/gu;

const SECTION_IN_QUOTE = new RegExp(`：“(${NUMERAL})(?=[他她我你咱俺它您这那此但就]|可[是惜])`, 'gu');

function fixLocatorInQuote(s, { name = '', listed = null } = {}) {
  let moved = 0;
  s = s.replace(SECTION_IN_QUOTE, (all, number, offset, whole) => {
    const n = [...number].length;
    if (nameBeginsInside(whole.slice(0, offset), n, whole.slice(offset + 2), name, listed) < n) return all;
    moved++;
    return `${number}：“`;
  });
  s = s.replace(VOLUME_IN_QUOTE, (all, volume) => {
    moved++;
    return `》${volume}：“`;
  });
  s = s.replace(RECORDS_IN_QUOTE, (all, title) => {
    if (/诗/u.test(title) || name.startsWith('载')) return all;
    moved++;
    return `${title}载：“`;
  });
  s = s.replace(COMMENTARY_IN_QUOTE, (all, commentary) => {
    moved++;
    return `》${commentary}：“`;
  });
  s = s.replace(LABEL_IN_QUOTE, (all, label) => {
    moved++;
    return `》${label}：“`;
  });
  s = s.replace(CITED_TITLE_IN_QUOTE, (all, title) => {
    moved++;
    return `引${title}：“`;
  });
  // "卷一：“○七今…": the locator's own numeral was cut by the quotation mark.
  s = s.replace(new RegExp(`([卷第][${DIGITS}]+)：“([○〇０][${DIGITS}]*)`, 'gu'), (all, head, tail) => {
    moved++;
    return `${head}${tail.replace(/０/gu, '○')}：“`;
  });
  s = s.replace(IN_QUOTE, (all, locator, offset, whole) => {
    const before = whole.slice(0, offset);
    const quote = whole.slice(offset + 2);
    const n = movableLength(before, locator, quote, name, listed);
    if (n === 0) return all;
    moved++;
    const loc = [...locator];
    return `${loc.slice(0, n).join('')}：“${loc.slice(n).join('')}`;
  });
  return { text: s, moved };
}

// Every beginning of three characters or more of the listed names, for `listed`.
function namePrefixes(names) {
  const set = new Set();
  for (const n of names) {
    const c = [...n];
    for (let m = 3; m <= c.length; m++) set.add(c.slice(0, m).join(''));
  }
  return set;
}

module.exports = { fixLocatorInQuote, namePrefixes };
