/*
 * Checks that TSSLOpenSSL::ClientContext hands out one client context per certificate store for
 * the whole process. The fixture points SSL_CERT_FILE at a test CA and clears SSL_CERT_DIR, so
 * each call reads the store from the environment. Changing the variable or replacing the file must
 * lead to a new context.
 */
#include "platform/synapse/SSLOpenSSL.h"

#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

class SSLOpenSSLTest : public testing::Test {
protected:
  void SetUp() override
  {
    // Stops the test at once if the OpenSSL interface cannot be set up, before any variable is
    // changed.
    ASSERT_TRUE(InitSSLInterface());
    FEnvironment.Set("SSL_CERT_FILE", FCa.CaFile());
    FEnvironment.Unset("SSL_CERT_DIR");
  }

  TScopedEnvironment FEnvironment;
  TTestCa FCa;
  TSSLOpenSSL FLayer;
};

TEST_F(SSLOpenSSLTest, OneContextServesEveryRequestOfTheSameStore)
{
  const TSSLClientContext lFirst = FLayer.ClientContext();
  ASSERT_NE(lFirst.Context, nullptr);
  EXPECT_EQ(lFirst.Store, CertStoreFromEnvironment());
  EXPECT_EQ(FLayer.ClientContext().Context, lFirst.Context);
  // The context is the process's, not the layer object's: a channel installs a layer of its own.
  EXPECT_EQ(TSSLOpenSSL().ClientContext().Context, lFirst.Context);
  // Contexts are made so that they verify the peer's certificate.
  EXPECT_EQ(SSL_CTX_get_verify_mode(lFirst.Context->native_handle()), SSL_VERIFY_PEER);
}

TEST_F(SSLOpenSSLTest, ContextsMadeAtOnceOnSeveralThreadsAreOne)
{
  // A fresh CA means the threads race to create a context instead of finding one already made.
  TTestCa lOtherCa; // a store no context was made for yet
  FEnvironment.Set("SSL_CERT_FILE", lOtherCa.CaFile());
  std::vector<TSSLClientContext> lContexts(8);
  std::vector<std::thread> lThreads;
  for (auto& lContext : lContexts)
    lThreads.emplace_back([&lContext, this] { lContext = FLayer.ClientContext(); });
  for (auto& lThread : lThreads)
    lThread.join();
  for (const auto& lContext : lContexts)
    EXPECT_EQ(lContext.Context, lContexts.front().Context);
}

TEST_F(SSLOpenSSLTest, AnotherOrChangedStoreGetsANewContext)
{
  const auto lFirst = FLayer.ClientContext().Context;
  TTestCa lOtherCa;
  FEnvironment.Set("SSL_CERT_FILE", lOtherCa.CaFile());
  const auto lOther = FLayer.ClientContext().Context;
  EXPECT_NE(lOther, lFirst);

  FEnvironment.Set("SSL_CERT_FILE", FCa.CaFile());
  const auto lBack = FLayer.ClientContext().Context;
  // Only inequality with lOther is checked; whether lFirst comes back is left open.
  EXPECT_NE(lBack, lOther);
  // The store's file replaced under the same name.
  std::filesystem::copy_file(lOtherCa.CaFile(), FCa.CaFile() + ".new");
  std::filesystem::rename(FCa.CaFile() + ".new", FCa.CaFile());
  // Same path with new contents gives a different store, so the context changes too.
  EXPECT_NE(FLayer.ClientContext().Context, lBack);
}

// A certificate error explains the store that the context trusts.
TEST_F(SSLOpenSSLTest, StoreWithoutCertificateIsExplainedFromTheContext)
{
  const TTempDir lTemp;
  const std::string lEmpty = lTemp.WriteFile("empty.pem", "no certificate here\n");
  FEnvironment.Set("SSL_CERT_FILE", lEmpty);
  // The store comes from the context, so the explanation matches what that context trusts.
  EXPECT_EQ(CertStoreProblems(FLayer.ClientContext().Store),
            "SSL_CERT_FILE names '" + lEmpty + "', which holds no certificate");
  FEnvironment.Set("SSL_CERT_FILE", FCa.CaFile());
  EXPECT_EQ(CertStoreProblems(FLayer.ClientContext().Store), "");
}

} // namespace
