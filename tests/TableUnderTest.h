// One table file opened by the table layer for a test: its declaration, record buffer, status and
// manager, as a table manager of the program holds them.
#pragma once

#include "platform/tables/FileManager.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace lexo::test {

struct TableUnderTest {
  TableUnderTest(const tables::TableDecl& d, const QString& file)
      : decl(d), buffer(decl), manager(decl, buffer, status, [file] { return file; }) {}
  tables::TableDecl decl;
  tables::Record buffer;
  ErrorStatus status;
  tables::FileManager manager;

  tables::FieldRef f(const char* name) { return buffer.field(QString::fromUtf8(name)); }
  // Inserts a record of the given field values (texts and whole numbers).
  tables::Status add(std::initializer_list<std::pair<const char*, QVariant>> values) {
    manager.primeRecord();
    for (const auto& [name, value] : values) {
      if (value.typeId() == QMetaType::QString) f(name) = value.toString();
      else f(name) = std::int64_t(value.toLongLong());
    }
    return manager.tryInsert();
  }
};

}  // namespace lexo::test
