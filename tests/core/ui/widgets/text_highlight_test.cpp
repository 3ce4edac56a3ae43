#include "core/ui/widgets/text_highlight.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<TextHighlightPiece>;

TextHighlightPiece plain(const char *text)
{
    return {QString::fromUtf8(text), false};
}

TextHighlightPiece marked(const char *text)
{
    return {QString::fromUtf8(text), true};
}

QStringList words(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *w : list)
        out.append(QString::fromUtf8(w));
    return out;
}

TEST(TextHighlight, SplitsIntoPlainAndHighlightedPieces)
{
    struct Case
    {
        const char *label;
        const char *text;
        QStringList highlights;
        Pieces expected;
    };
    const Case cases[] = {
        {"first listed word wins at one place", "xabcx", words({"ab", "abc"}), {plain("x"), marked("ab"), plain("cx")}},
        {"other order", "xabcx", words({"abc", "ab"}), {plain("x"), marked("abc"), plain("x")}},
        {"every occurrence in the text's own case",
         "Coeur et coeur",
         words({"COEUR"}),
         {marked("Coeur"), plain(" et "), marked("coeur"), plain("")}},
        {"leftmost match first, no overlap", "abcd", words({"cd", "bc"}), {plain("a"), marked("bc"), plain("d")}},
        {"accented letters",
         "Échographie écho",
         words({"écho"}),
         {marked("Écho"), plain("graphie "), marked("écho"), plain("")}},
        {"a word typed without its accents",
         "Échographie, hépatite",
         words({"echo", "hepat"}),
         {marked("Écho"), plain("graphie, "), marked("hépat"), plain("ite")}},
        {"a word typed with accents the text lacks", "Pericardite", words({"péri"}), {marked("Peri"), plain("cardite")}},
        {"decomposed accents stay with their letter", "E\u0301cho", words({"echo"}), {marked("E\u0301cho"), plain("")}},
        {"a word of accents alone disables highlighting", "abc", words({"\u0301"}), {plain("abc")}},
        {"empty word disables highlighting", "abc", words({"b", ""}), {plain("abc")}},
        {"no words", "abc", QStringList(), {plain("abc")}},
        {"empty text", "", words({"a"}), {plain("")}},
        {"no match", "abc", words({"z"}), {plain("abc")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(textHighlightPieces(QString::fromUtf8(c.text), c.highlights), c.expected);
    }
}

TEST(TextHighlight, RichTextEscapesMarkupAndMarksPiecesYellow)
{
    TextHighlighter highlighter;
    EXPECT_EQ(highlighter.richText(QStringLiteral("<b>a</b>\nA"), words({"a"})),
              QStringLiteral("&lt;b&gt;<span style=\"background-color:#ffeb3b\">a</span>"
                             "&lt;/b&gt;<br/><span style=\"background-color:#ffeb3b\">A</span>"));
}

}  // namespace
