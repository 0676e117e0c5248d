#include "app/RichTextFiles.h"

#include "base/AtomicFile.h"
#include "base/FileRead.h"
#include "base/Gbk.h"
#include "cases/Database.h"
#include "render/RtfReader.h"
#include "render/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string>
#include <vector>

RichTextFormat FormatOfFile(const QString& path)
{
    return QFileInfo(path).suffix().compare("rtf", Qt::CaseInsensitive) == 0 ? RichTextFormat::Rtf
                                                                              : RichTextFormat::PlainText;
}

FileStatus SaveRichText(const QTextDocument& document, const QString& path, RichTextFormat format)
{
    const std::string content =
        format == RichTextFormat::Rtf ? WriteRtf(document).toStdString() : document.toPlainText().toStdString();
    return WriteFileAtomically(QFile::encodeName(path).toStdString(), content);
}

bool LoadRichText(QTextDocument& document, const QString& path, RichTextFormat format,
                  const QTextCharFormat& textFormat)
{
    // As a comment document is read: a regular file of bounded size, never a FIFO that would
    // hang the window.
    const auto content = ReadFileBounded(QFile::encodeName(path).toStdString(), kMaxCommentBytes);
    if (!content.ok()) return false;
    const QByteArray data = QByteArray::fromStdString(*content);
    if (format == RichTextFormat::Rtf) return AppendRtf(data, document, textFormat);

    // Plain text is UTF-8; a file that is not is read as GBK, the older Chinese encoding.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError()) text = QString::fromStdString(GbkToUtf8(data.toStdString()));
    text.replace("\r\n", "\n");
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, textFormat);
    return true;
}
