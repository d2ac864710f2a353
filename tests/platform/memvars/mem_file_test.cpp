/*
 * Checks the reading and writing of memory-variable files against byte strings built by hand.
 * bytes() and header() assemble headers and values, parseMemFile turns them into a MemFile, and
 * serializeMemFile has to give matching bytes back. The sample kPictfile serves twice: as parser
 * input, and as the expected content on disk after saveTextVar. Damaged input has to come back as
 * a Corrupt status whose message names the file.
 */
#include "platform/memvars/mem_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using namespace go;
using namespace go::memvars;

namespace {

// Takes ints because 0xC3 and the like would be a narrowing error in a list of signed char. Zero
// bytes survive, since characters are appended one at a time and not as a C string.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// pictfile = "圖檔1.jpg", as the earlier program wrote it.
const std::string kPictfile =
    bytes({0x50, 0x49, 0x43, 0x54, 0x46, 0x49, 0x4C, 0x45, 0x00, 0x00, 0x00, 0xC3, 0x00, 0x00, 0x00,
           0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0xB9, 0xCF, 0xC0, 0xC9, 0x31, 0x2E, 0x6A, 0x70, 0x67, 0x00, 0x1A});

// `junk` ends up in the bytes not set below, 12 to 15 and 18 to 31. The name is padded with 0x00
// to 11 bytes. For text, b16 is the value's length with its closing 0x00; for a number, b17 is its
// decimals.
std::string header(const char* name, int type, int b16, int b17, char junk = 0) {
    std::string h(32, junk);
    std::string n(name);
    for (size_t i = 0; i < 11; ++i) h[i] = i < n.size() ? n[i] : '\0';
    h[11] = static_cast<char>(type);
    h[16] = static_cast<char>(b16);
    h[17] = static_cast<char>(b17);
    return h;
}

}  // namespace

TEST(MemFile, ReadsTheEarlierProgramsFile) {
    auto f = parseMemFile(kPictfile, "pictfile.mem");
    ASSERT_TRUE(f) << f.status().message();
    ASSERT_EQ(f->vars.size(), 1u);
    const MemVar* v = f->find("pictfile");
    ASSERT_NE(v, nullptr);
    // The literal is split because a hex escape takes all the hex digits after it: "\xC91" would
    // be read as one character.
    EXPECT_EQ(v->text,
              "\xB9\xCF\xC0\xC9"
              "1.jpg");
    EXPECT_TRUE(f->highBitTypes);
    EXPECT_TRUE(f->endMark);
    EXPECT_EQ(serializeMemFile(*f), kPictfile);  // written back byte for byte
}

TEST(MemFile, ToleratesJunkPlainLettersInnerZerosAndNoEndMark) {
    // Junk in reserved bytes and after the name's 0x00, a plain 'C', an inner 0x00 in the value,
    // then a numeric and a logical, and no 0x1A at the end.
    std::string h = header("PSWD", 'C', 10, 0, '\x55');
    h[5] = '\0';
    // The length 10 is given because the constructor would otherwise stop at the first 0x00. The
    // split keeps "\0" and "5678" apart, which joined would start with the octal escape \056.
    std::string file = h + std::string(
                               "1234\0"
                               "5678\0",
                               10);
    file += header("N1", 'N', 10, 2, '\x77');
    // A numeric value takes eight bytes, a little-endian double, although b16 says 10.
    file += bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // 1.5
    file += header("L1", 'L', 1, 0);
    file += '\x01';
    auto f = parseMemFile(file, "pswd.mem");
    ASSERT_TRUE(f) << f.status().message();
    ASSERT_EQ(f->vars.size(), 3u);
    EXPECT_EQ(f->vars[0].name, "PSWD");
    // Of the 10 stored bytes the closing 0x00 is dropped and the inner one kept, which leaves 9.
    EXPECT_EQ(f->vars[0].text, std::string("1234\0"
                                           "5678",
                                           9));
    EXPECT_EQ(f->vars[1].type, VarType::Numeric);
    EXPECT_DOUBLE_EQ(f->vars[1].number, 1.5);
    EXPECT_EQ(f->vars[1].decimals, 2);
    EXPECT_TRUE(f->vars[2].logical);
    EXPECT_FALSE(f->highBitTypes);
    EXPECT_FALSE(f->endMark);
    // Rewriting keeps the style: plain letters, no end mark, reserved bytes zero.
    auto again = parseMemFile(serializeMemFile(*f), "again");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->highBitTypes);
    EXPECT_FALSE(again->endMark);
    EXPECT_EQ(again->vars[0].text, f->vars[0].text);
    EXPECT_EQ(serializeMemFile(*f).substr(12, 4), std::string(4, '\0'));
}

TEST(MemFile, WritesWhatItReads) {
    MemFile f;
    f.setText("pswd", "05850000");
    MemVar d;
    d.name = "day";
    d.type = VarType::Date;
    d.number = 2451545;
    f.vars.push_back(d);
    const std::string out = serializeMemFile(f);
    EXPECT_EQ(out.substr(0, 5), std::string("PSWD\0", 5));
    // Without the cast a signed char would compare as -61 and not as 195.
    EXPECT_EQ(static_cast<unsigned char>(out[11]), 0xC3);
    EXPECT_EQ(out.back(), '\x1A');
    auto back = parseMemFile(out, "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->find("PSWD")->text, "05850000");
    EXPECT_EQ(back->find("DAY")->number, 2451545);
    EXPECT_EQ(serializeMemFile(MemFile{}), "\x1A");
}

TEST(MemFile, DamagedFilesAreErrors) {
    // 32 header bytes and a 3-byte value make 35, so a cut at 20 falls inside the header and a cut
    // at 33 leaves one byte of the value.
    const std::string good = header("A", 0xC3, 3, 0) + std::string("xy\0", 3);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated header", good.substr(0, 20)},
        {"truncated value", good.substr(0, 33)},
        {"zero length", header("A", 0xC3, 0, 0) + "\x1A"},
        {"unknown type", header("A", 0xC7, 1, 0) + "x\x1A"},
        {"no name", header("", 0xC3, 1, 0) + std::string(1, '\0')},
        {"name without end", std::string(11, 'N') + good.substr(11)},
        {"numeric cut short", header("N", 0xCE, 10, 0) + "1234"},
    };
    for (const auto& c : cases) {
        auto f = parseMemFile(c.bytes, "bad.mem");
        EXPECT_FALSE(f) << c.what;
        if (!f) {
            EXPECT_EQ(f.status().code(), StatusCode::Corrupt) << c.what;
            EXPECT_NE(f.status().message().find("bad.mem"), std::string::npos) << c.what;
        }
    }
}

TEST(MemFile, TextVariableFilesOnDisk) {
    testing_support::TempDir dir;
    const std::string path = dir.file("pictfile.mem");
    auto& fs = FileSystem::real();
    EXPECT_EQ(loadTextVar(fs, path, "pictfile").status().code(), StatusCode::NotFound);
    ASSERT_TRUE(saveTextVar(fs, path, "pictfile", "a.jpg"));
    // The second save has to replace "a.jpg" and not add a variable: the comparison with kPictfile
    // below allows for one variable and one end mark.
    ASSERT_TRUE(saveTextVar(fs, path, "pictfile",
                            "\xB9\xCF\xC0\xC9"
                            "1.jpg"));
    auto v = loadTextVar(fs, path, "PICTFILE");
    ASSERT_TRUE(v);
    EXPECT_EQ(*v,
              "\xB9\xCF\xC0\xC9"
              "1.jpg");
    EXPECT_EQ(*readWholeFile(fs, path), kPictfile);
    EXPECT_FALSE(fs.exists(path + ".tmp"));
}
