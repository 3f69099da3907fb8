// Small helpers of the engine tests: text lists and calculation requests.
#pragma once

#include <initializer_list>

#include <QStringList>

#include "calcrequest.h"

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
