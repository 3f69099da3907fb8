// Small helpers of the engine tests: text lists, calculation requests and running an analysis.
#pragma once

#include <initializer_list>

#include <QStringList>

#include <gtest/gtest.h>

#include "calcrequest.h"
#include "lommath.h"

inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

inline CalcRequest calcRequest(int category, int operation)
{
    CalcRequest request;
    request.category = category;
    request.operation = operation;
    return request;
}

// Runs an analysis of the matrix on the engine (`analysis` is one of its methods that answer
// whether they ran and say why not): the reason it gives for failing, "" when it ran. It must
// give a reason exactly when it did not run.
inline QString analysisFailure(lomMath &engine,
                               bool (lomMath::*analysis)(const lomMatrix &, const CalcRequest &, QString &),
                               const lomMatrix &matrix, const CalcRequest &request)
{
    QString message;
    const bool ran = (engine.*analysis)(matrix, request, message);
    EXPECT_EQ(ran, message.isEmpty());
    return message;
}
