#pragma once
// The lines of a memo (a QPlainTextEdit) as the result box counts and saves them: one line per text block
// and per line break inside a block, where a final empty block (the place after the last line break) is no
// line, so an empty memo has no lines at all.

#include <QString>
#include <QStringList>

class QPlainTextEdit;

class TMemoLines {
public:
  explicit TMemoLines(QPlainTextEdit& AMemo) : FMemo(AMemo) {}

  QStringList Strings() const;
  int Count() const { return static_cast<int>(Strings().size()); }
  // Every line followed by CR LF.
  QString Text() const;
  // Appends ALine (which may hold line breaks) as lines of their own after the last line, and shows it.
  void Add(const QString& ALine);
  void Clear();
  // Writes Text() to AFileName in UTF-8 without a byte-order mark, creating the file or replacing it whole:
  // a failed save leaves an existing file as it was. Raises EInOutError naming the file and the reason, in
  // German like the window.
  void SaveToFile(const QString& AFileName) const;

private:
  QPlainTextEdit& FMemo;
};

// Lays out every line of AMemo left to right, whatever letter begins it: a line that begins with a
// right-to-left letter would otherwise stand against the right margin, its indentation at its end on
// screen and its words in reverse order. Right-to-left words inside a line still read right to left.
void InstallLeftToRightLines(QPlainTextEdit& AMemo);
