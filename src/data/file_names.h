#pragma once
// Names of the data directory's own files, in one place (tables are named by their layouts).

namespace go::data {

inline constexpr const char* kPasswordFile = "pswd.mem";
inline constexpr const char* kPictureFile = "pictfile.mem";
// The compound index of association 03's member table: a data directory has it.
inline constexpr const char* kMemberIndex = "C03.CDX";
inline constexpr const char* kDefaultPicture = "圖檔1.jpg";
inline constexpr const char* kIconFile = "misc05.ico";

}  // namespace go::data
