/*
 * Checks that ErrorTextOf returns an exception's message, and "Unbekannter Fehler" when what() is
 * empty, from a custom exception or an empty runtime_error alike.
 */
#include "app/Https.Main.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TSilentError : public std::exception {
public:
  // The empty what() models an exception that carries no message.
  const char* what() const noexcept override { return ""; }
};

TEST(ErrorTextOf, IsTheErrorsMessage)
{
  EXPECT_EQ(ErrorTextOf(std::runtime_error("Connection refused")), "Connection refused");
}

TEST(ErrorTextOf, AFailureWithoutMessageStillReadsAsAFailure)
{
  EXPECT_EQ(ErrorTextOf(TSilentError()), "Unbekannter Fehler");
  EXPECT_EQ(ErrorTextOf(std::runtime_error("")), "Unbekannter Fehler");
}

} // namespace
