// The PDF document information, rewritten with qpdf: a module of its own (lexo_pdfinfo) beside
// the programs, loaded on the first PDF, so the program's start does not load qpdf.
//
// What must stay true: the target file is written through a temporary file and put in place only
// when complete; the page streams are copied as they are.
// The qpdf 11 interface without its old pointer type.
#define POINTERHOLDER_TRANSITION 4
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <unistd.h>

// info: title, author, subject, keywords, creator, producer.
extern "C" Q_DECL_EXPORT bool lexoSetPdfDocumentInfo(const QString& from, const QString& to, const QStringList& info,
                                                     QString* error) {
  try {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(from).constData());
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle old = trailer.getKey("/Info");
    QPDFObjectHandle fresh = QPDFObjectHandle::newDictionary();
    auto put = [&](const char* key, const QString& value) {
      fresh.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
    };
    put("/Title", info.value(0));
    put("/Author", info.value(1));
    put("/Subject", info.value(2));
    put("/Keywords", info.value(3));
    put("/Creator", info.value(4));
    put("/Producer", info.value(5));
    if (old.isDictionary() && old.hasKey("/CreationDate")) fresh.replaceKey("/CreationDate", old.getKey("/CreationDate"));
    trailer.replaceKey("/Info", pdf.makeIndirectObject(fresh));

    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
      if (error) *error = out.errorString();
      return false;
    }
    const int fd = dup(out.handle());
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
      if (fd >= 0) close(fd);
      if (error) *error = QStringLiteral("The file could not be opened for writing.");
      out.cancelWriting();
      return false;
    }
    {
      QPDFWriter writer(pdf);
      writer.setOutputFile("report", file, true);
      // The page streams are already compressed: copy them as they are.
      writer.setStreamDataMode(qpdf_s_preserve);
      writer.write();
    }
    if (!out.commit()) {
      if (error) *error = out.errorString();
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromLocal8Bit(e.what());
    return false;
  }
}
