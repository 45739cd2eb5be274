#include "platform/object_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Thing {
    explicit Thing(int thingId) : id(thingId) {}
    virtual ~Thing() = default;
    int id;
};
struct Special : Thing {
    using Thing::Thing;
};

std::vector<int> Ids(ObjectList<Thing>& list) {
    std::vector<int> ids;
    for (auto t : list.Each()) ids.push_back(t->id);
    return ids;
}
} // namespace

TEST(ObjectList, IterationSurvivesAppendAndRemoval) {
    ObjectList<Thing> list;
    std::vector<std::shared_ptr<Thing>> things;
    for (int i = 0; i < 5; ++i) {
        things.push_back(std::make_shared<Thing>(i));
        list.AddLast(things.back());
    }
    std::vector<int> visited;
    for (auto t : list.Each()) {
        visited.push_back(t->id);
        if (t->id == 1) {
            list.Remove(t);                           // the element being visited
            list.Remove(things[3]);                   // one not yet visited
            list.AddLast(std::make_shared<Thing>(5)); // appended during the pass
        }
        if (t->id == 5) list.Remove(things[0]); // one already visited
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(list.Count(), 3);

    // Nested passes compact only when the outer one ends.
    for (auto a : list.Each()) {
        for (auto b : list.Each())
            if (b->id == 4) list.Remove(b);
        EXPECT_NE(a->id, 4) << "removed in the inner pass before the outer reached it";
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 5}));
}

TEST(ObjectList, RemovalIsByIdentityAndHarmlessWhenUnlisted) {
    ObjectList<Thing> list;
    auto a = std::make_shared<Thing>(7), b = std::make_shared<Thing>(7);
    list.AddLast(a);
    list.AddLast(b);
    list.AddLast(a);
    EXPECT_TRUE(list.Remove(b));
    EXPECT_FALSE(list.Remove(b));
    EXPECT_FALSE(list.Remove(std::make_shared<Thing>(7)));
    EXPECT_TRUE(list.Remove(a)); // the first of the two entries
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.First(), a);
}

TEST(ObjectList, EachOfOneClassSkipsTheOthers) {
    ObjectList<Thing> list;
    for (int i = 0; i < 6; ++i)
        list.AddLast(i % 2 ? std::make_shared<Special>(i) : std::make_shared<Thing>(i));
    std::vector<int> ids;
    for (auto s : list.Each<Special>()) {
        static_assert(std::is_same_v<decltype(s), std::shared_ptr<Special>>);
        ids.push_back(s->id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 5}));
}

TEST(ObjectList, SortIsStableAndAccessorsSkipHoles) {
    ObjectList<Thing> list;
    const int keys[] = {3, 1, 3, 2, 1};
    std::vector<std::shared_ptr<Thing>> items;
    for (int k : keys) {
        items.push_back(std::make_shared<Thing>(k));
        list.AddLast(items.back());
    }
    list.Sort([](const Thing& x, const Thing& y) { return x.id > y.id; });
    auto v = list.ToVector();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], items[0]);
    EXPECT_EQ(v[1], items[2]);
    EXPECT_EQ(v[2], items[3]);
    EXPECT_EQ(v[3], items[1]);
    EXPECT_EQ(v[4], items[4]);

    for (auto t : list.Each()) {
        list.Remove(items[0]);
        EXPECT_EQ(list.First(), items[2]) << "a hole is not an element";
        EXPECT_EQ(list.At(3), items[4]);
        EXPECT_EQ(list.At(4), nullptr);
        EXPECT_EQ(list.Count(), 4);
        break;
    }
    list.Clear();
    EXPECT_TRUE(list.Empty());
}
