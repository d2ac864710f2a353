/*
 * Reduces a Status or a Result<T> to its Status through two overloads, so that one macro body
 * checks either and adds the expression and the message to the failure.
 */
#pragma once
// GoogleTest assertions over Status and Result<T> that print the failed operation's message:
// GO_ASSERT_OK(expr) stops the test, GO_EXPECT_OK(expr) goes on.

#include <gtest/gtest.h>

#include "platform/base/status.h"

namespace go::testing_support {

// Hands back its argument by reference, so the caller must keep that alive; the macros do so by
// naming the value first.
inline const Status& statusOf(const Status& s) {
    return s;
}
template <typename T>
const Status& statusOf(const Result<T>& r) {
    return r.status();
}

}  // namespace go::testing_support

// The expression is evaluated once. ASSERT_TRUE returns from the enclosing function, so this fits
// only functions that return void.
#define GO_ASSERT_OK(expr)                                                            \
    do {                                                                              \
        const auto& go_result_ = (expr);                                              \
        const ::go::Status& go_status_ = ::go::testing_support::statusOf(go_result_); \
        ASSERT_TRUE(go_status_.isOk()) << #expr << ": " << go_status_.message();      \
    } while (false)

// EXPECT_TRUE does not return, so this also fits functions that return a value.
#define GO_EXPECT_OK(expr)                                                            \
    do {                                                                              \
        const auto& go_result_ = (expr);                                              \
        const ::go::Status& go_status_ = ::go::testing_support::statusOf(go_result_); \
        EXPECT_TRUE(go_status_.isOk()) << #expr << ": " << go_status_.message();      \
    } while (false)
