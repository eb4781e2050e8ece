// The catalogue's tables. A picture listed with "same as" is stored as its
// own picture (animations tell frames apart by which one is shown) but
// carries exactly the bytes of the one it names.
#include "assets/catalogue.h"

#include <algorithm>
#include <iterator>

namespace assets {
namespace {

// clang-format off
constexpr PictureEntry kPictures[] = {
    //  key  width height  format  small  same as  background  content
    {"Form1/Regular", 216, 144, Format::Bmp8, 0, "", kWhite, "the pet from the front, wings spread (resting pose)"},
    {"Form1/Dragon", 216, 144, Format::Bmp8, 0, "Form1/Regular", kWhite, "the pet view as created: the resting pose"},
    {"Form1/Blink1", 216, 144, Format::Bmp8, 0, "", kWhite, "blink: lids begin to close"},
    {"Form1/Blink2", 216, 144, Format::Bmp8, 0, "", kWhite, "blink: lids half closed"},
    {"Form1/Blink3", 216, 144, Format::Bmp8, 0, "", kWhite, "blink: lids nearly closed"},
    {"Form1/Blink4", 216, 144, Format::Bmp8, 0, "", kWhite, "blink: lids all but shut"},
    {"Form1/Blink5", 216, 144, Format::Bmp8, 0, "", kWhite, "blink: eyes shut"},
    {"Form1/Blink6", 216, 144, Format::Bmp8, 0, "Form1/Blink4", kWhite, "blink: lids all but shut"},
    {"Form1/Blink7", 216, 144, Format::Bmp8, 0, "Form1/Blink3", kWhite, "blink: lids nearly closed"},
    {"Form1/Blink8", 216, 144, Format::Bmp8, 0, "Form1/Blink2", kWhite, "blink: lids half closed"},
    {"Form1/Blink9", 216, 144, Format::Bmp8, 0, "Form1/Blink1", kWhite, "blink: lids begin to close"},
    {"Form1/Lean1", 216, 144, Format::Bmp8, 0, "", kWhite, "lean: eyes glance right"},
    {"Form1/Lean2", 216, 144, Format::Bmp8, 0, "", kWhite, "lean: eyes look right, head leans right"},
    {"Form1/Lean3", 216, 144, Format::Bmp8, 0, "", kWhite, "lean: eyes swing back past the middle"},
    {"Form1/Lean4", 216, 144, Format::Bmp8, 0, "", kWhite, "lean: eyes swing on to the left"},
    {"Form1/Lean5", 216, 144, Format::Bmp8, 0, "", kWhite, "lean: eyes look left, head leans left"},
    {"Form1/Lean6", 216, 144, Format::Bmp8, 0, "Form1/Lean4", kWhite, "lean: eyes swing on to the left"},
    {"Form1/Lean7", 216, 144, Format::Bmp8, 0, "Form1/Lean3", kWhite, "lean: eyes swing back past the middle"},
    {"Form1/Lean8", 216, 144, Format::Bmp8, 0, "Form1/Lean2", kWhite, "lean: eyes look right, head leans right"},
    {"Form1/Lean9", 216, 144, Format::Bmp8, 0, "Form1/Lean1", kWhite, "lean: eyes glance right"},
    {"Form1/Up1", 216, 144, Format::Bmp8, 0, "", kWhite, "up: the pet begins to tip up"},
    {"Form1/Up2", 216, 144, Format::Bmp8, 0, "", kWhite, "up: the pet tips up and back"},
    {"Form1/Up3", 216, 144, Format::Bmp8, 0, "", kWhite, "up: the pet tips further back"},
    {"Form1/Up4", 216, 144, Format::Bmp8, 0, "", kWhite, "up: the pet furthest back, looking up"},
    {"Form1/Up5", 216, 144, Format::Bmp8, 0, "Form1/Up3", kWhite, "up: the pet tips further back"},
    {"Form1/Up6", 216, 144, Format::Bmp8, 0, "Form1/Up2", kWhite, "up: the pet tips up and back"},
    {"Form1/Up7", 216, 144, Format::Bmp8, 0, "Form1/Up1", kWhite, "up: the pet begins to tip up"},
    {"Form1/Nose1", 216, 144, Format::Bmp8, 0, "", kWhite, "nose: snout begins to stretch"},
    {"Form1/Nose2", 216, 144, Format::Bmp8, 0, "", kWhite, "nose: snout stretches, nostrils flare"},
    {"Form1/Nose3", 216, 144, Format::Bmp8, 0, "", kWhite, "nose: snout stretches further"},
    {"Form1/Nose4", 216, 144, Format::Bmp8, 0, "", kWhite, "nose: snout furthest out, sniffing"},
    {"Form1/Nose5", 216, 144, Format::Bmp8, 0, "Form1/Nose3", kWhite, "nose: snout stretches further"},
    {"Form1/Nose6", 216, 144, Format::Bmp8, 0, "Form1/Nose2", kWhite, "nose: snout stretches, nostrils flare"},
    {"Form1/Nose7", 216, 144, Format::Bmp8, 0, "Form1/Nose1", kWhite, "nose: snout begins to stretch"},
    {"Form1/Star1", 216, 144, Format::Bmp8, 0, "", kWhite, "dizzy pet, yellow stars circling its head (step 1 of 3)"},
    {"Form1/Star2", 216, 144, Format::Bmp8, 0, "", kWhite, "dizzy pet, yellow stars circling its head (step 2 of 3)"},
    {"Form1/Star3", 216, 144, Format::Bmp8, 0, "", kWhite, "dizzy pet, yellow stars circling its head (step 3 of 3)"},
    {"Form1/Star4", 216, 144, Format::Bmp8, 0, "Form1/Star1", kWhite, "dizzy pet, yellow stars circling its head (step 1 of 3)"},
    {"Form1/Star5", 216, 144, Format::Bmp8, 0, "Form1/Star2", kWhite, "dizzy pet, yellow stars circling its head (step 2 of 3)"},
    {"Form1/Star6", 216, 144, Format::Bmp8, 0, "Form1/Star3", kWhite, "dizzy pet, yellow stars circling its head (step 3 of 3)"},
    {"Form1/Star7", 216, 144, Format::Bmp8, 0, "Form1/Star1", kWhite, "dizzy pet, yellow stars circling its head (step 1 of 3)"},
    {"Form1/Star8", 216, 144, Format::Bmp8, 0, "Form1/Star2", kWhite, "dizzy pet, yellow stars circling its head (step 2 of 3)"},
    {"Form1/Star9", 216, 144, Format::Bmp8, 0, "Form1/Star3", kWhite, "dizzy pet, yellow stars circling its head (step 3 of 3)"},
    {"Form1/Sleep1", 216, 144, Format::Bmp24, 0, "", kWhite, "the pet asleep hugging a brown teddy, breathing out"},
    {"Form1/Sleep2", 216, 144, Format::Bmp24, 0, "", kWhite, "the pet asleep hugging a brown teddy, breathing in"},
    {"Form1/Sleep3", 216, 144, Format::Bmp24, 0, "", kWhite, "the pet asleep hugging a brown teddy, chest full, snore bubble at its largest"},
    {"Form1/Sleep4", 216, 144, Format::Bmp24, 0, "Form1/Sleep2", kWhite, "the pet asleep hugging a brown teddy, breathing in"},
    {"Form1/Sleep5", 216, 144, Format::Bmp24, 0, "Form1/Sleep1", kWhite, "the pet asleep hugging a brown teddy, breathing out"},
    {"Form1/Egg1", 216, 144, Format::Bmp8, 0, "", kWhite, "cream egg with purple spots, upright"},
    {"Form1/Egg2", 216, 144, Format::Bmp8, 0, "", kWhite, "cream egg with purple spots, rocking over"},
    {"Form1/Egg3", 216, 144, Format::Bmp8, 0, "", kWhite, "cream egg with purple spots, rocked furthest"},
    {"Form1/Egg4", 216, 144, Format::Bmp8, 0, "Form1/Egg2", kWhite, "cream egg with purple spots, rocking over"},
    {"Form1/Egg5", 216, 144, Format::Bmp8, 0, "Form1/Egg1", kWhite, "cream egg with purple spots, upright"},
    {"Form1/Stage2", 216, 144, Format::Bmp8, 0, "", kWhite, "the pet dead, eyes crossed out, wings drooping"},
    {"Form1/Eye1", 32, 32, Format::Ico16, 0, "", kWhite, "icon, the pet's eye: open eye"},
    {"Form1/Eye2", 32, 32, Format::Ico16, 0, "", kWhite, "icon, the pet's eye: lid begins to fall"},
    {"Form1/Eye3", 32, 32, Format::Ico16, 0, "", kWhite, "icon, the pet's eye: lid half down"},
    {"Form1/Eye4", 32, 32, Format::Ico16, 0, "", kWhite, "icon, the pet's eye: lid nearly shut"},
    {"Form1/Eye5", 32, 32, Format::Ico16, 0, "", kWhite, "icon, the pet's eye: eye shut"},
    {"Form1/Eye6", 32, 32, Format::Ico16, 0, "Form1/Eye4", kWhite, "icon, the pet's eye: lid nearly shut"},
    {"Form1/Eye7", 32, 32, Format::Ico16, 0, "Form1/Eye3", kWhite, "icon, the pet's eye: lid half down"},
    {"Form1/Eye8", 32, 32, Format::Ico16, 0, "Form1/Eye2", kWhite, "icon, the pet's eye: lid begins to fall"},
    {"Form1/Eye9", 32, 32, Format::Ico16, 0, "Form1/Eye1", kWhite, "icon, the pet's eye: open eye"},
    {"Form1/Icon", 32, 32, Format::Ico16, 0, "Form1/Eye1", kWhite, "window icon: the open eye"},
    {"Form1/Image1", 81, 81, Format::Bmp8, 0, "", kWhite, "hunger legend: a yellow duck"},
    {"Form1/Image2", 123, 123, Format::Bmp8, 0, "", kWhite, "fatigue legend: a blue letter Z"},
    {"Form1/Image3", 124, 124, Format::Bmp8, 0, "", kWhite, "health legend: a red cross"},
    {"Form1/Image4", 124, 124, Format::Bmp8, 0, "", kWhite, "happiness legend: a yellow smiling face"},
    {"Form2/Dragon", 216, 144, Format::Bmp8, 0, "", kFieldGreen, "the pet seen from behind, flying, wings spread"},
    {"Form2/Rock1", 216, 144, Format::Bmp8, 0, "", kFieldGreen, "a grey rock"},
    {"Form2/Tree1", 216, 144, Format::Bmp8, 0, "", kFieldGreen, "a grove of trees"},
    {"Form2/Tree2", 216, 144, Format::Bmp8, 0, "Form2/Tree1", kFieldGreen, "a grove of trees"},
    {"Form2/Icon", 32, 32, Format::Ico16, 16, "", kWhite, "window icon: a yellow sun (32 and 16 pixels)"},
    {"Form3/Dragon", 148, 137, Format::Bmp24, 0, "", kSkyCyan, "the pet from the side, flying, facing right"},
    {"Form3/Bird1", 92, 70, Format::Bmp8, 0, "", kBirdCyan, "a green bird flying left"},
    {"Form3/Bird2", 92, 70, Format::Bmp8, 0, "", kBirdCyan, "a white bird flying left"},
    {"Form3/Cloud1", 98, 69, Format::Bmp24, 0, "", kSkyCyan, "a white cloud"},
    {"Form3/Cloud2", 98, 69, Format::Bmp24, 0, "Form3/Cloud1", kSkyCyan, "a white cloud"},
    {"Form3/Icon", 32, 32, Format::Ico16, 16, "Form2/Icon", kWhite, "window icon: a yellow sun"},
    {"Form4/Dragon", 148, 137, Format::Bmp8, 0, "", kFieldGreen, "the pet from the side, facing right"},
    {"Form4/Toy", 101, 138, Format::Bmp24, 0, "", kFieldGreen, "a purple toy dragon facing left"},
    {"Form4/Fire1", 134, 67, Format::Bmp24, 0, "", kFieldGreen, "the token's flame: an oval of red, orange and yellow rings"},
    {"Form4/Fire2", 134, 67, Format::Bmp24, 0, "Form4/Fire1", kFieldGreen, "the token's flame"},
    {"Form4/Icon", 32, 32, Format::Ico16, 16, "Form2/Icon", kWhite, "window icon: a yellow sun"},
    {"Form5/Image1", 216, 144, Format::Bmp8, 0, "Form1/Regular", kWhite, "the resting pose, until the mirror clock replaces it"},
    {"Form5/Icon", 32, 32, Format::Ico16, 0, "", kWhite, "help icon: the pet's eyes inside a grey ring"},
    {"Form6/Image1", 216, 144, Format::Bmp8, 0, "Form1/Egg1", kWhite, "Introduction: the spotted egg"},
    {"Form6/Image2", 236, 165, Format::Bmp24, 0, "", kWhite, "Starting Out: the pet from the front in a yellow frame, a mouse pointer on it"},
    {"Form6/Image3", 98, 147, Format::Bmp24, 0, "", kWhite, "Controls: the four bars in their colours, the legend symbols beneath"},
    {"Form6/Image4", 77, 105, Format::Bmp24, 0, "", kWhite, "Legal: a brown teddy bear"},
    {"Form6/Icon", 32, 32, Format::Ico16, 0, "Form5/Icon", kWhite, "help icon"},
    {"Form7/Image1", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo: sun emblem and grey outline lettering"},
    {"Form7/Image2", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the blue script name fading in (1/5)"},
    {"Form7/Image3", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the blue script name fading in (2/5)"},
    {"Form7/Image4", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the blue script name fading in (3/5)"},
    {"Form7/Image5", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the blue script name fading in (4/5)"},
    {"Form7/Image6", 260, 250, Format::Bmp8, 0, "", kWhite, "the complete studio logo"},
    {"Form7/Image7", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the second line fading in (1/5)"},
    {"Form7/Image8", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the second line fading in (2/5)"},
    {"Form7/Image9", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the second line fading in (3/5)"},
    {"Form7/Image10", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo, the second line fading in (4/5)"},
    {"Form7/Image11", 260, 250, Format::Bmp8, 0, "", kWhite, "the complete studio logo with its second line"},
    {"Form7/Image12", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo fading out (1/5)"},
    {"Form7/Image13", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo fading out (2/5)"},
    {"Form7/Image14", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo fading out (3/5)"},
    {"Form7/Image15", 260, 250, Format::Bmp8, 0, "", kWhite, "studio logo fading out (4/5)"},
    {"Form7/Image16", 260, 250, Format::Bmp8, 0, "", kWhite, "blank white"},
    {"Form7/Image17", 260, 250, Format::Bmp8, 0, "", kWhite, "title picture fading in (1/5)"},
    {"Form7/Image18", 260, 250, Format::Bmp8, 0, "", kWhite, "title picture fading in (2/5)"},
    {"Form7/Image19", 260, 250, Format::Bmp8, 0, "", kWhite, "title picture fading in (3/5)"},
    {"Form7/Image20", 260, 250, Format::Bmp8, 0, "", kWhite, "title picture fading in (4/5)"},
    {"Form7/Image21", 260, 250, Format::Bmp8, 0, "", kWhite, "title picture: the pet from the front above the name Scalewick"},
    {"Form7/Image22", 260, 250, Format::Bmp8, 0, "Form7/Image20", kWhite, "title picture fading in (4/5)"},
    {"Form7/Image23", 260, 250, Format::Bmp8, 0, "Form7/Image19", kWhite, "title picture fading in (3/5)"},
    {"Form7/Image24", 260, 250, Format::Bmp8, 0, "Form7/Image18", kWhite, "title picture fading in (2/5)"},
    {"Form7/Image25", 260, 250, Format::Bmp8, 0, "Form7/Image17", kWhite, "title picture fading in (1/5)"},
    {"Form7/Image26", 260, 250, Format::Bmp8, 0, "Form7/Image16", kWhite, "blank white"},
    {"Form7/Icon", 32, 32, Format::Ico16, 0, "Form1/Eye2", kWhite, "window icon: the eye as its lid begins to fall"},
};
// clang-format on

constexpr std::string_view kWithoutArtwork[] = {
    "Form1/Stage1", "Form1/Stage3", "Form1/Stage4", "Form1/Stage5", "Form1/Stage6",
};

// The sound files' bare names, with no folder: twenty-two of them, in the order soundFiles() hands
// them out.
constexpr std::string_view kSounds[] = {
    "hum.wav",    "sniff.wav", "laugh.wav", "whistle.wav", "joke.wav", "fart.wav",
    "sneeze.wav", "hm.wav",    "yawn.wav",  "crack.wav",   "snap.wav", "scratch.wav",
    "click.wav",  "knock.wav", "snore.wav", "fly.wav",     "ow.wav",   "gulp.wav",
    "burp.wav",   "yes.wav",   "oh.wav",    "yeah.wav",
};

} // namespace

// Every entry of the table, in table order, with Form1 first and Form7 last. Each "same as"
// picture appears as its own entry. The span views static constexpr storage, so it and any entry
// reached through it stay valid for the whole run and can be kept.
std::span<const PictureEntry> pictures()
{
    // The array converts to a span sized by its element count, so rows added to the table appear
    // here with no other change.
    return kPictures;
}

// The window part of a picture key: everything before the first slash.
std::string_view windowOfKey(std::string_view key)
{
    // For "Form3/Bird1" this gives "Form3". With no slash, find returns npos and substr keeps the
    // whole key; an empty key gives an empty view. The result points into the caller's characters,
    // so it must not outlive them.
    return key.substr(0, key.find('/'));
}

// An exact, case-sensitive lookup of a key in the table. Only keys that have a row are found.
const PictureEntry* findPicture(std::string_view key)
{
    // A linear scan that returns the first row whose key matches byte for byte, so "form1/regular"
    // or "Form1/Regular.bmp" do not match. Each call may compare every key in the table, so the
    // cost grows with the table's length. A "same as" row is found under its own key, and its
    // entry still names the other picture rather than being replaced by it.
    for (const PictureEntry& entry : kPictures)
        if (entry.key == key)
            return &entry;
    // Unknown keys, and the keys listed without artwork such as "Form1/Stage3", give nullptr.
    // Callers must check for that before reading width, height or format.
    return nullptr;
}

// Keys the program may ask for that have no picture: Form1/Stage1 and Stage3 to Stage6.
// Form1/Stage2 is not among them, since it has a row in the table.
std::span<const std::string_view> picturesWithoutArtwork()
{
    // This uses the same conversion as pictures(); the five names view static storage.
    return kWithoutArtwork;
}

// Whether a key names a picture at all, with or without artwork.
bool isPictureKey(std::string_view key)
{
    // The table is searched first, and the short list only when that fails. So
    // isPictureKey("Form1/Stage3") is true while findPicture of the same key is nullptr: a key
    // that passes this test may still have no entry, size or file name.
    return findPicture(key) != nullptr ||
           std::find(std::begin(kWithoutArtwork), std::end(kWithoutArtwork), key) !=
               std::end(kWithoutArtwork);
}

// Only Ico16 maps to ".ico"; Bmp8, Bmp24 and any other Format value give ".bmp". The returned
// views refer to string literals, so they never dangle.
std::string_view fileExtension(Format format)
{
    return format == Format::Ico16 ? ".ico" : ".bmp";
}

// The file name of a picture: its key with the extension of its format, with the slash kept.
std::string fileName(const PictureEntry& entry)
{
    // The key's characters are copied into a fresh string, so the result owns its text.
    std::string name(entry.key);
    // For "Form2/Icon" (Ico16) this makes "Form2/Icon.ico". For "Form1/Blink6", a "same as" row,
    // it makes "Form1/Blink6.bmp": its own name, not that of the picture it copies. Because the
    // slash stays, the name reads as a path inside a folder per window.
    name += fileExtension(entry.format);
    // The name is returned by value; a caller that takes a view of it must keep the string alive.
    return name;
}

// The picture's path in Qt's resource system, which addresses paths that begin with ":/".
std::string resourcePath(const PictureEntry& entry)
{
    // For "Form1/Regular" this gives ":/pictures/Form1/Regular.bmp". A read under this path finds
    // a file only if the compiled-in resources list one there.
    return ":/pictures/" + fileName(entry);
}

// The sound names in kSounds order, viewing static storage as pictures() does.
std::span<const std::string_view> soundFiles()
{
    return kSounds;
}

} // namespace assets
