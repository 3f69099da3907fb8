// Checks of an item model while it changes: Qt's model tester, and a record of the rows and
// columns the model says it inserts and removes, held against what it really did.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// Qt's model tester over the model (it reads the whole model after every signal), with its
// complaints collected instead of printed: `complaints` holds them, empty while the model
// keeps the rules. Only one watch may be alive at a time.
class ModelWatch {
public:
    explicit ModelWatch(QAbstractItemModel *model) : previous(qInstallMessageHandler(collect))
    {
        watching = this;
        tester = std::make_unique<QAbstractItemModelTester>(model,
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelWatch()
    {
        tester.reset();
        qInstallMessageHandler(previous);
        watching = nullptr;
    }
    ModelWatch(const ModelWatch &) = delete;
    ModelWatch &operator=(const ModelWatch &) = delete;

    QStringList complaints;

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (watching && type != QtDebugMsg && type != QtInfoMsg
            && QLatin1String(context.category ? context.category : "") == QLatin1String("qt.modeltest"))
            watching->complaints << message;
    }
    static inline ModelWatch *watching = nullptr;
    QtMessageHandler previous;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The rows and columns a flat model signals as inserted and removed, each checked when it
// comes: the "about to" signal comes with the count before, its ranges within it (an insert
// at most one past the end), the second signal with the same range and the count changed by
// exactly its size. `events` lists them as "+rows 3..5" or "-columns 0..1", in order.
class ShapeSignals {
public:
    explicit ShapeSignals(QAbstractItemModel *watched) : model(watched)
    {
        rows = model->rowCount();
        columns = model->columnCount();
        using M = QAbstractItemModel;
        QObject::connect(model, &M::rowsAboutToBeInserted, model, [this](const QModelIndex &, int f, int l) { about(true, true, f, l); });
        QObject::connect(model, &M::rowsInserted, model, [this](const QModelIndex &, int f, int l) { done(true, true, f, l); });
        QObject::connect(model, &M::rowsAboutToBeRemoved, model, [this](const QModelIndex &, int f, int l) { about(true, false, f, l); });
        QObject::connect(model, &M::rowsRemoved, model, [this](const QModelIndex &, int f, int l) { done(true, false, f, l); });
        QObject::connect(model, &M::columnsAboutToBeInserted, model, [this](const QModelIndex &, int f, int l) { about(false, true, f, l); });
        QObject::connect(model, &M::columnsInserted, model, [this](const QModelIndex &, int f, int l) { done(false, true, f, l); });
        QObject::connect(model, &M::columnsAboutToBeRemoved, model, [this](const QModelIndex &, int f, int l) { about(false, false, f, l); });
        QObject::connect(model, &M::columnsRemoved, model, [this](const QModelIndex &, int f, int l) { done(false, false, f, l); });
        QObject::connect(model, &M::modelReset, model, [this] {
            rows = model->rowCount();
            columns = model->columnCount();
            events << QStringLiteral("reset");
        });
    }

    // The events since the last call, and whether the counts the signals add up to are the
    // model's now.
    QStringList take()
    {
        EXPECT_EQ(rows, model->rowCount()) << "the row signals do not add up to the rows there are";
        EXPECT_EQ(columns, model->columnCount()) << "the column signals do not add up to the columns there are";
        EXPECT_TRUE(pending.isEmpty()) << "an \"about to\" signal without its second: " << pending.toStdString();
        return std::exchange(events, {});
    }

private:
    static QString name(bool isRows, bool insert, int first, int last)
    {
        return QStringLiteral("%1%2 %3..%4")
            .arg(insert ? QLatin1Char('+') : QLatin1Char('-'))
            .arg(isRows ? QLatin1String("rows") : QLatin1String("columns"))
            .arg(first)
            .arg(last);
    }
    void about(bool isRows, bool insert, int first, int last)
    {
        const int count = isRows ? rows : columns;
        const QString what = name(isRows, insert, first, last);
        EXPECT_TRUE(pending.isEmpty()) << what.toStdString() << " inside " << pending.toStdString();
        EXPECT_EQ(isRows ? model->rowCount() : model->columnCount(), count) << what.toStdString() << ": the count changed before the signal";
        EXPECT_LE(0, first) << what.toStdString();
        EXPECT_LE(first, last) << what.toStdString();
        EXPECT_LE(insert ? first : last, insert ? count : count - 1) << what.toStdString() << " of " << count;
        pending = what;
    }
    void done(bool isRows, bool insert, int first, int last)
    {
        const QString what = name(isRows, insert, first, last);
        EXPECT_EQ(pending, what) << "the second signal's range differs from the first's";
        pending.clear();
        int &count = isRows ? rows : columns;
        count += (insert ? 1 : -1) * (last - first + 1);
        EXPECT_EQ(isRows ? model->rowCount() : model->columnCount(), count)
            << what.toStdString() << ": the count changed by other than the range";
        events << what;
    }

    QAbstractItemModel *model;
    int rows = 0;
    int columns = 0;
    QString pending;
    QStringList events;
};
