/*
 * Checks the pure rules behind lists and choices with fixed inputs and literal expected values.
 * The covered rules are: how the talk state picks its mode and when it signals a change; which
 * kana row head a character and each row of a list gets; how a suggestion key is cut before the
 * caret and matched; how a chosen sentence replaces the typed start or is inserted; how an address
 * line is split and a subject cut; and how a mailto link is encoded. Only modeOfTheState carries
 * state from step to step, walking one TalkState through a sequence of calls.
 */
#include "board/suggestkey.h"
#include "entries/entryformat.h"
#include "entries/maillink.h"
#include "modes/decide.h"
#include "modes/kanaindex.h"
#include "shared/talkstate.h"

#include <QSignalSpy>
#include <QTest>

class TestListLogic : public QObject
{
    Q_OBJECT

private slots:
    // The mode follows the list mode and what shows; only a real change is announced.
    void modeOfTheState()
    {
        TalkState s;
        // Each of the five calls up to the first count check alters what shows or the list mode,
        // so the spy has counted five there.
        QSignalSpy changed(&s, &TalkState::changed);
        s.showList(ListId::Suggestions);
        QCOMPARE(s.mode(), Mode::Suggest);
        s.setListMode(ListId::Diary);
        QCOMPARE(s.mode(), Mode::Suggest); // suggestions while a diary entry is revised
        s.showBoard();
        QCOMPARE(s.mode(), Mode::DiaryEntry);
        s.showList(ListId::Diary);
        QCOMPARE(s.mode(), Mode::DiaryList);
        s.setListMode(ListId::Addresses);
        QCOMPARE(s.mode(), Mode::AddressEntry); // another list's grid is no address list
        QCOMPARE(changed.count(), 5);
        // Repeating the list already shown and the list mode already set emits nothing, so the
        // count stays at five.
        s.showList(ListId::Diary);
        s.setListMode(ListId::Addresses);
        QCOMPARE(changed.count(), 5);
        // Of the three calls from here, two emit, taking the count from five to seven.
        s.widenTextArea(true);
        s.widenTextArea(false); // reading keeps the area widened by hand
        QVERIFY(s.textAreaTall() && s.textAreaWidened());
        s.setChosenRow(ListId::Mails, 3);
        QCOMPARE(s.chosenRow(ListId::Mails), 3);
        // Chosen rows are kept per list; a list never given one reports -1.
        QCOMPARE(s.chosenRow(ListId::Diary), -1);
        QCOMPARE(changed.count(), 7);
    }

    void kanaHeads()
    {
        using KanaIndex::headOf;
        // The voiced kana が to げ are expected under か行, while ご is expected under its own が行 head.
        for (const char *c : {"が", "ぎ", "ぐ", "げ"})
            QCOMPARE(headOf(QString::fromUtf8(c).front()), QStringLiteral("か行"));
        QCOMPARE(headOf(u'ご'), QStringLiteral("が行"));
        QCOMPARE(headOf(u'ぞ'), QStringLiteral("ざ行"));
        QCOMPARE(headOf(u'ど'), QStringLiteral("だ行"));
        QCOMPARE(headOf(u'ぱ'), QStringLiteral("は行"));
        QCOMPARE(headOf(u'ぼ'), QStringLiteral("ば行"));
        QCOMPARE(headOf(u'ぽ'), QStringLiteral("ぱ行"));
        // Small っ, ぃ and ゅ take the head of their full-size row.
        QCOMPARE(headOf(u'っ'), QStringLiteral("た行"));
        QCOMPARE(headOf(u'ぃ'), QStringLiteral("あ行"));
        QCOMPARE(headOf(u'ゅ'), QStringLiteral("や行"));
        QCOMPARE(headOf(u'ゴ'), QStringLiteral("ガ行"));
        QCOMPARE(headOf(u'ッ'), QStringLiteral("タ行"));
        // These give the empty string, meaning no head: small ぁ, ゃ, ゎ, ヴ, the long mark, a kanji,
        // a letter and a digit.
        for (char16_t c : {u'ぁ', u'ゃ', u'ゎ', u'ヴ', u'ー', u'漢', u'A', u'1'})
            QCOMPARE(headOf(QChar(c)), QString());
    }

    void headsOfASortedList()
    {
        // heads returns one entry per row and writes a head only where it changes, so がっこう, still
        // か行 after かさ, gets none; here the あ行 of あした appears on the first placeholder row rather
        // than on あした.
        const QStringList rows = {EntryFormat::Placeholder,
                                  EntryFormat::Placeholder,
                                  "あした",
                                  "かさ",
                                  "がっこう",
                                  "ごはん",
                                  "さくら",
                                  "アイス",
                                  "漢字",
                                  "ゃ"};
        QCOMPARE(KanaIndex::heads(rows),
                 (QStringList{"あ行", "", "", "か行", "", "が行", "さ行", "ア行", "", ""}));
        // Without leading placeholders the head stays on its own row, an empty row has none, and
        // an empty list gives an empty list.
        QCOMPARE(KanaIndex::heads({"1", "A", "あ"}), (QStringList{"", "", "あ行"}));
        QCOMPARE(KanaIndex::heads({"", "やまだ,a"}), (QStringList{"", "や行"}));
        QCOMPARE(KanaIndex::heads({}), QStringList());
    }

    void suggestionKeys()
    {
        using SuggestKey::fromTail;
        // The key is up to n characters ending at the caret on the _ marker: caret 3 in あいう_ gives
        // いう, and あ_ with n of 2 gives the one character there is.
        QCOMPARE(*fromTail(QStringLiteral("あいう_"), 3, 2), QStringLiteral("いう"));
        QCOMPARE(*fromTail(QStringLiteral("あ_"), 1, 2), QStringLiteral("あ"));
        QCOMPARE(*fromTail(QStringLiteral("あい_"), 2, 2), QStringLiteral("あい"));
        QCOMPARE(*fromTail(QStringLiteral("あいう"), 2, 2), QStringLiteral("いう")); // no marker
        QVERIFY(!fromTail(QStringLiteral("あいう_"), 1, 2));                         // caret inside
        QCOMPARE(*fromTail(QStringLiteral("あいうえお_"), 5, 5), QStringLiteral("あいうえお"));
        // matches is a prefix test: あり matches ありがとう but not あした.
        QVERIFY(SuggestKey::matches(QStringLiteral("あり"), QStringLiteral("ありがとう")));
        QVERIFY(!SuggestKey::matches(QStringLiteral("あり"), QStringLiteral("あした")));
        // A key with a space matches only the trimmed key itself.
        QVERIFY(SuggestKey::matches(QStringLiteral("あ "), QStringLiteral("あ")));
        QVERIFY(!SuggestKey::matches(QStringLiteral("あ "), QStringLiteral("あい")));
        // The quick filter on a sentence's start passes every sentence that matches.
        const QStringList sentences = {"ありがとう", "あ", "あい",         "",        " あり", "𠮷野家", "𠮷",
                                       "ｱｲｽ",        "ｱ",  "あいうえおか", "あいうえ"};
        // Over 8 keys and 11 sentences, 88 pairs, the filter must never reject a pair that
        // matches, yet must pass fewer than 40.
        int passed = 0;
        for (const QString key : {"あり", "あ ", " ", "𠮷", "ｱｲ", "あいうえお", "あいうえ", "い"}) {
            const SuggestKey::StartFilter filter(key);
            for (const QString &s : sentences) {
                const bool passes = filter.mayMatch(SuggestKey::startOf(s));
                QVERIFY2(passes || !SuggestKey::matches(key, s), qPrintable(key + "|" + s));
                passed += passes;
            }
        }
        QVERIFY(passed < 40);
    }

    void decideReplacesTheTypedBeginning()
    {
        using DecideMath::replaceTyped;
        // The 2 typed characters before caret 6, あり, are replaced: きょうは (4) plus ありがとう (5) puts
        // the caret at 9, on the marker.
        auto e = replaceTyped(QStringLiteral("きょうはあり_"), 6, QStringLiteral("ありがとう"), 2);
        QCOMPARE(e.text, QStringLiteral("きょうはありがとう_"));
        QCOMPARE(e.caret, 9);
        // The sentence is trimmed, and with only あ before caret 1, just that one character is
        // replaced, giving 0 + 5 = 5.
        e = replaceTyped(QStringLiteral("あ_"), 1, QStringLiteral(" ありがとう "), 2);
        QCOMPARE(e.text, QStringLiteral("ありがとう_"));
        QCOMPARE(e.caret, 5);
        e = replaceTyped(QStringLiteral("xyあり"), 4, QStringLiteral("ありがとう"), 2);
        QCOMPARE(e.text, QStringLiteral("xyありがとう"));
        QCOMPARE(e.caret, 8); // one past the end; the text box keeps it at the end
    }

    void decideInsertsAnExample()
    {
        using DecideMath::insertSentence;
        // The trimmed sentence goes in at the caret, which moves past it: 0 + 2 = 2 here, 2 + 2 =
        // 4 below.
        auto e = insertSentence(QStringLiteral("あい_"), 0, QStringLiteral("はい"));
        QCOMPARE(e.text, QStringLiteral("はいあい_"));
        QCOMPARE(e.caret, 2);
        e = insertSentence(QStringLiteral("あい_"), 2, QStringLiteral(" はい "));
        QCOMPARE(e.text, QStringLiteral("あいはい_"));
        QCOMPARE(e.caret, 4);
    }

    void addressSplit()
    {
        using DecideMath::splitAddress;
        // The line is trimmed and split into name and address at its separator; 、 and ： also
        // serve, and a trailing _ stays with the address.
        auto r = splitAddress(QStringLiteral(" やまだ、abc "));
        QCOMPARE(r->name, QStringLiteral("やまだ"));
        QCOMPARE(r->address, QStringLiteral("abc"));
        r = splitAddress(QStringLiteral("a、b,c")); // "," wins wherever it stands
        QCOMPARE(r->name, QStringLiteral("a、b"));
        QCOMPARE(r->address, QStringLiteral("c"));
        r = splitAddress(QStringLiteral("はは：mama@example.jp_"));
        QCOMPARE(r->address, QStringLiteral("mama@example.jp_"));
        QVERIFY(!splitAddress(QStringLiteral("_")));
        QVERIFY(!DecideMath::hasSeparator(QStringLiteral("no separator")));

        // The subject: ten characters as seen, an emoji or a voiced mark never cut in half.
        using DecideMath::subjectOf;
        QCOMPARE(subjectOf(QStringLiteral("あいうえおかきくけこさ")), QStringLiteral("あいうえおかきくけこ"));
        // This text is 12 UTF-16 units, and the cut falls after 😀, the tenth character as seen.
        QCOMPARE(subjectOf(QStringLiteral("あいうえおかきくけ😀こ")), QStringLiteral("あいうえおかきくけ😀"));
        QCOMPARE(subjectOf(QStringLiteral("あいうえおかきくけか\u3099")),
                 QStringLiteral("あいうえおかきくけか\u3099"));
        // Shorter text comes back whole, marker included.
        QCOMPARE(subjectOf(QStringLiteral("短い_")), QStringLiteral("短い_"));
    }

    void mailLinks()
    {
        using MailLink::build;
        // A mailto: prefix in any letter case is dropped, and both fields are written even when
        // empty.
        QCOMPARE(build("a@b.jp", "", ""), QByteArray("mailto:a@b.jp?subject=&body="));
        QCOMPARE(build("MAILTO:a@b.jp", "x", "y"), QByteArray("mailto:a@b.jp?subject=x&body=y"));
        // Reserved characters are percent-encoded (& %26, space %20, # %23, % %25, ? %3F), and
        // both \n and \r\n become %0D%0A.
        QCOMPARE(build("a@b.jp", "Q&A #1", "50% ok?\nnext\r\nend"),
                 QByteArray("mailto:a@b.jp?subject=Q%26A%20%231&body=50%25%20ok%3F%0D%0Anext%0D%0Aend"));
        // Non-ASCII text is encoded as its UTF-8 bytes, and a body of only the marker becomes
        // empty.
        QCOMPARE(build("a@b.jp", "あ", "_"), QByteArray("mailto:a@b.jp?subject=%E3%81%82&body="));
        // Only one trailing marker goes; one inside the text stays.
        QCOMPARE(build("a@b.jp", "a_b_", "x__"), QByteArray("mailto:a@b.jp?subject=a_b&body=x_"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a separate test case.
QTEST_MAIN(TestListLogic)
#include "test_listlogic.moc"
