#include "engine/desktop/V4l2DeviceList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TemporaryFolder.h"

namespace zividadaz::desktop {
namespace v4l2_device_list_test {

TEST(V4l2DeviceListTest, FolderWithoutCaptureNodesListsNothing) {
  const testing::TemporaryFolder folder;
  EXPECT_TRUE(listV4l2CaptureDevices(folder.path()).empty());

  // Things named like nodes that are no V4L2 devices: a plain file, a folder and a pipe (which
  // must not block the listing), beside an unrelated name.
  std::ofstream(folder / "video0") << "not a device";
  std::filesystem::create_directory(folder / "video1");
  ASSERT_EQ(::mkfifo((folder / "video2").c_str(), 0600), 0);
  std::ofstream(folder / "audio0") << "";
  EXPECT_TRUE(listV4l2CaptureDevices(folder.path()).empty());
}

TEST(V4l2DeviceListTest, UnreadableFolderListsNothing) {
  const testing::TemporaryFolder folder;
  EXPECT_TRUE(listV4l2CaptureDevices(folder / "missing").empty());
  std::ofstream(folder / "file") << "x";
  EXPECT_TRUE(listV4l2CaptureDevices(folder / "file").empty());
}

}  // namespace v4l2_device_list_test
}  // namespace zividadaz::desktop
