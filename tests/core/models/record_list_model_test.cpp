// The generic list model: roles from the record's properties, in-place changes with the proper
// row signals (checked by Qt's model tester), and the paging state.
#include "core/models/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Its two MEMBER properties become the id and name roles; the moc include at the end is what
// generates them for a gadget declared here.
struct Item
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    qint64 id = 0;
    QString name;

    // Used both by the test assertions and to compare the whole record read back through
    // modelData.
    bool operator==(const Item &) const = default;
};

class RecordListModelTest : public ::testing::Test
{
protected:
    RecordListModel<Item> model;
    // The tester watches the model from its construction and aborts on any inconsistent signal or
    // index; declared after the model, it is built after it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy counts{&model, &ListModelBase::countChanged};

    // Looks up the role number by its name in the model's role table.
    QVariant role(int row, const QByteArray &name) const
    {
        return model.data(model.index(row), model.roleNames().key(name));
    }
};

TEST_F(RecordListModelTest, RolesAreTheRecordsPropertiesAndTheWholeRecord)
{
    model.reset({{1, QStringLiteral("Cardiologie")}, {2, QStringLiteral("Neurologie")}});
    // Two property roles plus modelData make three.
    EXPECT_EQ(model.roleNames().values().size(), 3);
    EXPECT_EQ(role(1, "id").toLongLong(), 2);
    EXPECT_EQ(role(0, "name").toString(), QStringLiteral("Cardiologie"));
    EXPECT_EQ(role(1, "modelData").value<Item>(), (Item{2, QStringLiteral("Neurologie")}));
    // A row past the end gives an invalid value instead of failing.
    EXPECT_FALSE(model.data(model.index(5), model.roleNames().key("id")).isValid());
}

TEST_F(RecordListModelTest, ChangesInPlaceSignalOnlyTheRowsConcerned)
{
    model.reset({{1, QStringLiteral("a")}, {2, QStringLiteral("b")}});
    ASSERT_EQ(resets.count(), 1);

    // Rows go from [1,2] to [1,2,3], then [0,1,2,3], then rows 4 and 5 are added in one signal,
    // whose second and third arguments are the first and last row.
    model.append(Item{3, QStringLiteral("c")});
    model.insert(0, Item{0, QStringLiteral("z")});
    model.append(QList<Item>{{4, QStringLiteral("d")}, {5, QStringLiteral("e")}});
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(2).at(2).toInt(), 5);

    // The three appended rows make [0,1,2,3,4,5,2,6,2]; each match is removed with its own signal,
    // front to back, at indices 2, 5 and 6 as they stand after the earlier removals.
    model.append(QList<Item>{{2, QStringLiteral("b2")}, {6, QStringLiteral("f")}, {2, QStringLiteral("b3")}});
    EXPECT_EQ(model.removeAll([](const Item &item) { return item.id == 2; }), 3);
    // With no match, nothing is removed and no signal is sent.
    EXPECT_EQ(model.removeAll([](const Item &item) { return item.id == 42; }), 0);
    ASSERT_EQ(removed.count(), 3);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 2);
    EXPECT_EQ(removed.at(1).at(1).toInt(), 5);
    EXPECT_EQ(removed.at(2).at(1).toInt(), 6);
    // After the removals the list is [0,1,3,4,5,6], so row 5 holds id 6; removing it leaves five
    // rows.
    EXPECT_EQ(model.at(5).id, 6) << "the others keep their order";
    model.removeAt(5);

    // Replacing a row sends a single dataChanged and no reset.
    model.replace(1, Item{1, QStringLiteral("A")});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(role(1, "name").toString(), QStringLiteral("A"));

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.count(), 5);
    EXPECT_EQ(counts.count(), 9);  // reset, append, insert, page, page, three removals, removal
}

TEST_F(RecordListModelTest, AnUpdateOfTheSameRowsChangesOnlyThoseThatDifferElseResets)
{
    // When both lists have the same length and ids row by row, only rows whose contents differ
    // send dataChanged; here only row 1.
    const auto sameId = [](const Item &a, const Item &b) { return a.id == b.id; };
    model.reset({{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}});

    model.update({{1, QStringLiteral("a")}, {2, QStringLiteral("B")}, {3, QStringLiteral("c")}}, sameId);
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(role(1, "name").toString(), QStringLiteral("B"));

    // A changed id in the middle, and then a shorter list, each reset the model instead, taking
    // resets from 1 to 3.
    model.update({{1, QStringLiteral("a")}, {4, QStringLiteral("d")}, {3, QStringLiteral("c")}}, sameId);
    model.update({{1, QStringLiteral("a")}}, sameId);
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.count(), 1);
}

TEST(RecordListModelOfValues, ValuesThatAreNotRecordsHaveOnlyModelData)
{
    // A plain value type has no properties, so only the modelData role exists.
    RecordListModel<qint64> years;
    years.reset({2023, 2024});
    EXPECT_EQ(years.roleNames().size(), 1);
    EXPECT_EQ(years.data(years.index(1), RecordListModel<qint64>::modelDataRole).toLongLong(), 2024);
}

}  // namespace

#include "record_list_model_test.moc"
