#pragma once
#include <gtest/gtest.h>

#include "ClStandinModel.h"

// The accounting library's period rule needs a running accounting application, without data.
class EmptyAccountingApp : public ::testing::Test {
protected:
  void SetUp() override { ClStandinModel::Instance().LoadFromText(u8R"({ "dataSets": [] })"); }
  void TearDown() override { ClStandinModel::Instance().Reset(); }
};
