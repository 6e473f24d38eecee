#pragma once
// The fixture of the tests that draw a document's pages through the
// application's wrappers: the libraries started and the application's
// folders ready.
#include "app/Common/ApplicationFolders.h"
#include "tests/app/DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace AppTest {

class DrawnPagesFixture : public ::testing::Test {
protected:
  void SetUp() override {
    StartLibraries();
    if (!Brevanteclor::Vyk::IsFileSystemInitialized())
      Brevanteclor::Vyk::InitFileSystem();
  }
  void TearDown() override { Brevanteclor::Vyk::UnInitFileSystem(); }
};

} // namespace AppTest
