#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetRnd(); }
};

TEST_F(RandomTest, StepsFromTheStartStateAndFromASeed) {
    // Values worked out by hand from state = 48271 * state mod (2^31 - 1).
    EXPECT_EQ(RndState(), 4660);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.4189887270692887);
    EXPECT_EQ(RndState(), 539475828);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.21256311710331344);
    EXPECT_EQ(RndState(), 1951098782);
    EXPECT_EQ(RndSteps(), 4u);

    SeedRnd(12345);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.10996048079683407);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.7916505766277162);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.6525632581184266);
}

TEST_F(RandomTest, SeedsThatWouldStallFallBackToTheStartState) {
    const struct {
        int32_t seed;
        int32_t state;
    } cases[] = {{0, 4660},
                 {0x7fffffff, 4660},
                 {-1, 4660}, // -1 & 0x7fffffff
                 {1, 1},
                 {-5, 0x7ffffffb},
                 {int32_t(0x80000000), 4660},
                 {123456789, 123456789}};
    for (const auto& c : cases) {
        SeedRnd(c.seed);
        EXPECT_EQ(RndState(), c.state) << "seed " << c.seed;
    }
}

TEST_F(RandomTest, IntegerDrawsIncludeBothEndsWhateverTheOrder) {
    SeedRnd(12345);
    const int expected[] = {1, 5, 4, 4, 2, 6, 4, 6};
    for (int e : expected) EXPECT_EQ(Rand(1, 6), e);
    SeedRnd(12345);
    for (int e : expected) EXPECT_EQ(Rand(6, 1), e) << "reversed bounds draw the same";

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Rand(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Rand(7, 7), 7);
    for (int i = 0; i < 20; ++i) {
        const int v = Rand(0); // the upper bound defaults to 1
        ASSERT_TRUE(v == 0 || v == 1);
    }
}

TEST_F(RandomTest, FloatDrawsStayInsideTheBounds) {
    SeedRnd(12345);
    EXPECT_DOUBLE_EQ(Rnd(-3, 5), -2.1203161536253274);
    EXPECT_DOUBLE_EQ(Rnd(5, -3), 3.3332046130217297);
    for (int i = 0; i < 2000; ++i) {
        const double v = Rnd(10, 20);
        ASSERT_GE(v, 10.0);
        ASSERT_LT(v, 20.0);
        const double u = Rnd();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    SeedRnd(633);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Rand(0, 1000));
    SeedRnd(633);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Rand(0, 1000), a[i]);
}
