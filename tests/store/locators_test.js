// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
// The database builder's locator rule: a work's locator left inside the quotation moves before
// "：“", and a passage whose opening only looks like a locator keeps it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { fixLocatorInQuote, namePrefixes } = require(path.resolve(__dirname, '../../tools/database/locators.js'));

test('locators move out of the quotation, passages that open with a name stay', () => {
  const listed = namePrefixes(['三折肱为良医', '三折肱，为良医']);
  const cases = [
    // [source, idiom, moved source]
    ['《西游记》：“六回他因没事干”', '东游西荡', '《西游记》六回：“他因没事干”'],
    ['《人民日报》：“1964.1.26一旦掌握”', '猛虎添翼', '《人民日报》1964.1.26：“一旦掌握”'],
    ['《人民文学》：“1977年4期整个发电厂”', '火急火燎', '《人民文学》1977年4期：“整个发电厂”'],
    ['《冷斋夜话》卷一：“○成周三代之际”', '不易之论', '《冷斋夜话》卷一○：“成周三代之际”'],
    ['《去笈七签》卷一二：“○将至所居”', '乘虚而入', '《去笈七签》卷一二○：“将至所居”'],
    // The idiom's own name begins inside the would-be locator.
    ['《左传·定公十三年》：“三折肱知为良医。”', '三折肱为良医', null],
    ['《官场现形记》第四十二回：“三节两寿，孝敬上司”', '三节两寿', null],
    ['《九章·惜诵》：“九折臂而成医兮”', '九折臂', null],
    ['《病马》诗：“之三一朝千里心犹在”', '一朝千里', '《病马》诗之三：“一朝千里心犹在”'],
    ['《岐阳》诗：“之二百二关河草不横”', '百二关河', '《岐阳》诗之二：“百二关河草不横”'],
    // A listed idiom opens the passage, or the work's own title does.
    ['《左传·定公十三年》：“三折肱，知为良医。”', '久病成医', null],
    ['白居易《三年为刺史》诗：“之二三年为刺史，饮冰复食檗”', '饮冰食蘖', '白居易《三年为刺史》诗之二：“三年为刺史，饮冰复食檗”'],
    // Already located, "一则" as a conjunction, a passage that would open with a mark.
    ['《孽海花》第七回：“一回头时，却见”', '丰姿绰约', null],
    ['《官场现形记》第三十七回：“二则象大帅这样公正廉明”', '公正廉明', null],
    ['《二芳丛赋》：“一则含情脉脉”', '含情脉脉', null],
    ['颜师古有《匡谬正俗》：“八卷。田北湖”', '匡谬正俗', null],
    // A genre label, and the work a commentary cites.
    ['元·宋方壶《斗鹌鹑·踏青》：“套曲时遇着春光明媚”', '春光明媚', '元·宋方壶《斗鹌鹑·踏青》套曲：“时遇着春光明媚”'],
    ['《三国志·吴志·吕蒙传》注引：“《江表传》士别三日”', '刮目相待', '《三国志·吴志·吕蒙传》注引《江表传》：“士别三日”'],
    ['《三国志·蜀志·后主传》注引：“王隐《蜀记》隗器凭陇而亡”', '覆车之鉴', '《三国志·蜀志·后主传》注引王隐《蜀记》：“隗器凭陇而亡”'],
    // A volume written 卷上, the dictionary's verb 载; not in a poem that opens with 载, nor before a comma.
    ['宋·徐度《却扫编》：“卷中与诸生徜徉林下”', '闭门觅句', '宋·徐度《却扫编》卷中：“与诸生徜徉林下”'],
    ['《史记·李斯列传》：“载秦二世二年七月”', '东门黄犬', '《史记·李斯列传》载：“秦二世二年七月”'],
    ['《诗经·小雅·正月》：“载输尔载，将伯助予。”', '将伯之助', null],
    ['《诗经·鄘风·载驰》：“载驰载驱”', '载驰载驱', null],
    ['《史记·淮阴侯列传》：“载，信所出奇兵”', '拔赵帜易汉帜', null],
    // A chain of parts (编, 章, 节) moves whole.
    ['范文澜、蔡美彪等《中国通史》：“第四编第三章第一节现在万口一词”', '万口一词', '范文澜、蔡美彪等《中国通史》第四编第三章第一节：“现在万口一词”'],
    // A compilation that cites a work, a commentator named inside the quotation, a volume.
    ['《太平广记》卷十四引：“《十二真君传·许真君》真君以东晋”', '一人得道', '《太平广记》卷十四引《十二真君传·许真君》：“真君以东晋”'],
    ['《法书要录》引：“南朝梁袁昂《古今书评》羊欣书如大家婢”', '婢作夫人', '《法书要录》引南朝梁袁昂《古今书评》：“羊欣书如大家婢”'],
    ['《世说新语·言语》：“刘孝标注引《卫玠别传》裴叔道曰妻父”', '冰清玉润', '《世说新语·言语》刘孝标注引《卫玠别传》：“裴叔道曰妻父”'],
    ['《后汉书·公孙瓒传》：“李贤注引《九州春秋》曰始天下兵起”', '唾手可得', '《后汉书·公孙瓒传》李贤注引《九州春秋》曰：“始天下兵起”'],
    ['明·王守仁《传习录》：“上卷不知先生居夷三载”', '中立不倚', '明·王守仁《传习录》上卷：“不知先生居夷三载”'],
    ['高阳《清宫外史》：“下册至于疆臣守土”', '责无旁贷', '高阳《清宫外史》下册：“至于疆臣守土”'],
    // A commentary that cites no title, and 上 as the passage's subject, stay.
    ['《三国志·吴志·三嗣主传》：“裴松之注引孙皓侍中李仁之言”', '视人如伤', null],
    ['《史记·季布栾布列传》：“上乃赦季布”', '一诺千金', null],
    ['《壶天录》：“上卷》闽督何公”', '挽其', null],
    // A section's bare number that a pronoun, 此 or a conjunction follows, also after a part's
    // locator; not a number that counts.
    ['老舍《四世同堂》：“二九他太注意老二”', '一心一意', '老舍《四世同堂》二九：“他太注意老二”'],
    ['周立波《暴风骤雨》第一部：“九你狗追耗子”', '狗追耗子', '周立波《暴风骤雨》第一部九：“你狗追耗子”'],
    ['《尚书·舜典》：“二十有八载”', '二十有八', null],
    ['茅盾《子夜》：“九此等聚众骚扰的行径”', '败事有余，成事不足', '茅盾《子夜》九：“此等聚众骚扰的行径”'],
    ['老舍《骆驼祥子》：“九可是，咱们就这么”', '直入公堂', '老舍《骆驼祥子》九：“可是，咱们就这么”'],
    ['《论语·为政》：“五十而知天命。”', '五十而知天命', null],
  ];
  for (const [source, name, expected] of cases) {
    const r = fixLocatorInQuote(source, { name, listed: (p) => listed.has(p) });
    assert.strictEqual(r.text, expected ?? source, `${name}: ${source}`);
    assert.strictEqual(r.moved, expected === null ? 0 : 1, `${name}: ${source}`);
  }
});
