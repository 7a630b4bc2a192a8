#pragma once
// The rich edit's RTF loading: reads a rich text document into a QTextDocument. It understands what a rich
// edit writes for formatted text: font and colour tables; font, size, bold, italic, underline, strike-out,
// colour and highlight; paragraphs with alignment, indents, spacing and bulleted or numbered lists; \'hh
// escapes (code page 1252), \u escapes, \line and \tab; HYPERLINK fields, shown as links.

#include <QByteArrayView>

class QTextDocument;

class TRtfReader {
public:
  // Replaces ADocument's content with the document in ARtf. Any bytes are accepted: unknown control words
  // and destinations are skipped, unbalanced braces and a truncated document end it cleanly, and bytes that
  // do not begin with "{\rtf" are taken as plain UTF-8 text, as the rich edit takes them.
  static void Load(QByteArrayView ARtf, QTextDocument& ADocument);
};
