#pragma once
#include <QString>
#include <stdexcept>

// An error raised inside a handler: its number, description and the component that raised it,
// as the error boxes show them.
class AppError : public std::runtime_error {
public:
    AppError(long number, const QString &description, const QString &source = QStringLiteral("Korvane"))
        : std::runtime_error(description.toStdString()), number(number), description(description),
          source(source)
    {
    }
    long number;
    QString description;
    QString source;
};

// A statement the database refused.
class DbError : public AppError {
public:
    DbError(long number, const QString &description, const QString &statement)
        : AppError(number, description, QStringLiteral("SQLite")), statement(statement)
    {
    }
    QString statement;
};

// Number, description and source of whatever was thrown.
struct ErrorInfo {
    long number = 0;
    QString description;
    QString source;
    static ErrorInfo from(std::exception_ptr e);
};
