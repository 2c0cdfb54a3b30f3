#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <utility>

namespace tesnik::test {

// The bytes of the table `tag` of a TrueType font (offset and length from its directory), or
// an empty span when the font has none.
inline std::pair<qsizetype, qsizetype> FontTable(const QByteArray& font, const char* tag) {
  const int count = qFromBigEndian<quint16>(font.constData() + 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 12 + 16 * qsizetype{i};
    if (font.mid(record, 4) != tag) continue;
    return {qFromBigEndian<quint32>(font.constData() + record + 8), qFromBigEndian<quint32>(font.constData() + record + 12)};
  }
  return {0, 0};
}

// A copy of a TrueType font whose name table calls it `family`, and whose maker (the OS/2
// vendor) is `maker` when given. The new name table goes at the end of the file and the
// directory points there; the glyphs stay as they are.
inline QByteArray RenamedFont(const QString& file, const QString& family, const QByteArray& maker = {}) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return {};
  QByteArray font = in.readAll();
  const auto put16 = [](QByteArray& bytes, quint16 value) {
    char big[2];
    qToBigEndian(value, big);
    bytes.append(big, 2);
  };
  const QString names[] = {family, QStringLiteral("Regular"), family + QStringLiteral(" Regular"),
                           QString(family).remove(QLatin1Char(' '))};
  const quint16 ids[] = {1, 2, 4, 6};  // family, style, full name, PostScript name
  QByteArray table;
  QByteArray strings;
  put16(table, 0);
  put16(table, 4);
  put16(table, 6 + 4 * 12);
  for (int i = 0; i < 4; ++i) {
    QByteArray text;
    for (const QChar c : names[i]) put16(text, c.unicode());
    for (const quint16 value : {quint16{3}, quint16{1}, quint16{0x409}, ids[i], static_cast<quint16>(text.size()),
                                static_cast<quint16>(strings.size())}) {
      put16(table, value);
    }
    strings += text;
  }
  table += strings;
  while (font.size() % 4 != 0) font.append('\0');
  const int count = qFromBigEndian<quint16>(font.constData() + 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 12 + 16 * qsizetype{i};
    if (font.mid(record, 4) != "name") continue;
    qToBigEndian(static_cast<quint32>(font.size()), font.data() + record + 8);
    qToBigEndian(static_cast<quint32>(table.size()), font.data() + record + 12);
  }
  if (!maker.isEmpty()) {
    const auto [os2, length] = FontTable(font, "OS/2");
    if (length >= 62) font.replace(os2 + 58, 4, maker.left(4));
  }
  return font + table;
}

// Writes `bytes` as the file `path`; whether it was written whole.
inline bool WriteFontFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace tesnik::test
