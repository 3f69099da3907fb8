// The model's name lists: attribute and layer names, emptying the data, headings of chosen items.
#include "lomartdbmodel.h"

#include <QBitArray>
#include <QMap>

#include "lomsettings_types.h"

namespace {

// TAB + item i for every set bit i; a bit past the list's end gives an empty item, so
// that the heading keeps one column per chosen item.
void appendChosen(QString &heading, const QBitArray &bits, const QStringList &items)
{
    for (int i = 0; i < bits.size(); ++i)
        if (bits.testBit(i))
            heading += QLatin1Char('\t') + items.value(i);
}

}   // namespace

void lomArtDbModel::setAttrLayTexts(const QStringList &texts)
{
    attrNameList = texts.value(0).split(QLatin1Char(';'));
    layerNameList = texts.value(1).split(QLatin1Char(';'));
}

void lomArtDbModel::clearAll()
{
    records.clear();
    index.clear();
    for (int k = 0; k < 4; ++k) {
        traitRows[k].clear();
        traitHeaders[k].clear();
        traitKeys[k].clear();
    }
    higherTaxaTitles.clear();
}

QString lomArtDbModel::attrNames(const AttrSelection &selection, const QString &extra) const
{
    QString heading;
    appendChosen(heading, selection.attrItems, attrNameList);
    appendChosen(heading, selection.higherTaxa, higherTaxaTitles);
    appendChosen(heading, selection.localColumns, traitHeaders[traitIndex(QLatin1Char('L'))]);
    appendChosen(heading, selection.distribColumns, traitHeaders[traitIndex(QLatin1Char('D'))]);
    appendChosen(heading, selection.zwColumns, traitHeaders[traitIndex(QLatin1Char('Z'))]);
    appendChosen(heading, selection.redListColumns, traitHeaders[traitIndex(QLatin1Char('R'))]);
    appendChosen(heading, selection.resultItems, extra.split(QLatin1Char(';')));
    return heading;
}

QStringList lomArtDbModel::selectionItems(const QString &key) const
{
    if (key == QLatin1String("Attr"))
        return attrNameList;
    static const QMap<QString, QChar> tables{{QStringLiteral("ZW"), QLatin1Char('Z')},
                                             {QStringLiteral("RL"), QLatin1Char('R')},
                                             {QStringLiteral("Local"), QLatin1Char('L')},
                                             {QStringLiteral("Distrib"), QLatin1Char('D')}};
    const auto table = tables.constFind(key);
    return table == tables.constEnd() ? QStringList() : traitHeaders[traitIndex(*table)];
}
