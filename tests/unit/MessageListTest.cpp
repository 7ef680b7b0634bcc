/*
 * Checks that MessageList keeps at most nine messages and drops the oldest, removes one message
 * each time its 200-tick timer runs out, and cuts long texts to kMaxLength.
 */
#include <gtest/gtest.h>

#include "game/MessageList.h"

TEST(MessageListTest, HoldsAtMostNineAndDropsTheOldest) {
    MessageList list;
    // Ten adds into nine places push m0 out, so index 0 holds m1 and index 8 holds m9; only the
    // last add passes true, which is the one entry expected to be highlighted.
    for (int i = 0; i < 10; ++i) list.add("m" + std::to_string(i), i == 9);
    EXPECT_EQ(list.count(), 9);
    EXPECT_EQ(list.text(0), "m1");
    EXPECT_EQ(list.text(8), "m9");
    EXPECT_TRUE(list.highlighted(8));
    EXPECT_FALSE(list.highlighted(0));
    EXPECT_EQ(list.timer(), 200);
}

TEST(MessageListTest, TimerDropsOneMessageEvery200Ticks) {
    MessageList list;
    list.add("a");
    list.add("b");
    // After 200 ticks "a" is gone and the timer is back at 200 for the next drop.
    for (int i = 0; i < 200; ++i) list.tick();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.text(0), "b");
    EXPECT_EQ(list.timer(), 200);
    for (int i = 0; i < 200; ++i) list.tick();
    EXPECT_EQ(list.count(), 0);
    for (int i = 0; i < 500; ++i) list.tick();  // nothing left: harmless
    EXPECT_EQ(list.count(), 0);
}

TEST(MessageListTest, LongTextsAreCut) {
    MessageList list;
    list.add(std::string(1000, 'x'));
    EXPECT_EQ(list.text(0).size(), MessageList::kMaxLength);
}
