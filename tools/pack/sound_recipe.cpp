/*
 * Turns the text of a recipe into timed voices and the settings for their mix. A line is cut into
 * words, and the first picks what the parser does with the rest. Instruments gather layers of
 * effects, and notes copy those layers with pitch and length filled in, so an instrument has to
 * stand above its notes. The length of a bare `loop` is settled at the end, when the notes of all
 * lines are known.
 */
#include "pack/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <span>
#include <sstream>

#include "pack/files.h"
#include "pack/words.h"

namespace Pack {
namespace {

constexpr double kMaxSeconds = 600;

using Words = std::span<const std::string>;

double HertzOf(const std::string& note) {
  static const std::regex spelling("([A-G])([#b]?)([0-8])");
  // A letter's position in this string is its distance from C in semitones; the dots hold the
  // places of the sharps.
  constexpr std::string_view kOctave = "C.D.EF.G.A.B";
  constexpr int kSemitonesUpToA4 = 57;
  constexpr double kA4Hertz = 440;

  std::smatch match;
  if (!std::regex_match(note, match, spelling)) throw Error("`{}` is not a note", note);
  // `Bb3` is 36 + 11 - 1 = 46, which is 11 below A4, and 440 * 2^(-11/12) is about 233.08 Hz.
  const int semitones =
      12 * std::stoi(match[3]) + static_cast<int>(kOctave.find(match.str(1))) + (match[2] == "#") - (match[2] == "b");
  return kA4Hertz * std::exp2((semitones - kSemitonesUpToA4) / 12.0);
}

/// The word with each `$pitch` and `$length`, and its factor, replaced by a number.
std::string FillIn(std::string word, double hertz, double seconds) {
  static const std::regex blank(R"(\$(pitch|length)(?:\*([0-9.]+))?)");
  // Each pass replaces the first blank that is left. The number put in holds no `$`, so the loop
  // ends. At 440 Hz, `$pitch*2` becomes `880.0000`.
  for (std::smatch match; std::regex_search(word, match, blank);) {
    const double value = (match[1] == "pitch" ? hertz : seconds) * (match[2].matched ? ParseNumber(match.str(2)) : 1);
    // The match points into `word`, so the new text is built in full before it is assigned.
    word = fmt::format("{}{:.4f}{}", match.prefix().str(), value, match.suffix().str());
  }
  return word;
}

Effects ParseVoice(Words words) {
  if (words.empty() || words.front() != "synth") throw Error("a voice begins with `synth`");
  return {words.begin(), words.end()};
}

double ParseBetween(const std::string& word, double least, double most) {
  const double number = ParseNumber(word);
  if (number < least || number > most) throw Error("`{}` is not between {} and {}", word, least, most);
  return number;
}

const std::string& Only(Words words) {
  if (words.size() != 1) throw Error("expected one number");
  return words.front();
}

/// Reads a recipe line by line.
class Parser {
 public:
  void Read(const std::string& command, Words words) {
    if (command == "loop") {
      // The last `loop` line wins: one with a length clears the flag that a bare one has set.
      _loopsWithNotes = words.empty();
      if (!words.empty()) _recipe.loopSeconds = ParseBetween(Only(words), 0.01, kMaxSeconds);
    } else if (command == "tempo") {
      // This holds for the notes below it, since those above already have their times. A tempo of
      // 120 makes a beat 0.5 seconds.
      _beatSeconds = 60 / ParseBetween(Only(words), 10, 1000);
    } else if (command == "peak") {
      _recipe.peakDecibels = ParseBetween(Only(words), -60, 0);
    } else if (words.empty()) {
      throw Error("nothing follows `{}`", command);
    } else if (command == "master") {
      _recipe.master.insert(_recipe.master.end(), words.begin(), words.end());
    } else if (command == "play") {
      _recipe.voices.push_back({ParseBetween(words.front(), 0, kMaxSeconds), ParseVoice(words.subspan(1))});
    } else if (command == "instrument") {
      // Further lines with the same name add layers, which sound together in the notes below them.
      _instruments[words.front()].layers.push_back(ParseVoice(words.subspan(1)));
    } else if (command == "notes") {
      AddNotes(words.front(), words.subspan(1));
    } else {
      throw Error("unknown command `{}`", command);
    }
  }

  SoundRecipe Finish() {
    if (_recipe.voices.empty()) throw Error("it plays nothing");
    if (_loopsWithNotes) {
      if (_notesSeconds == 0) throw Error("a `loop` without notes needs its length");
      _recipe.loopSeconds = _notesSeconds;
    }
    // This empties the parser's recipe, so call it once.
    return std::move(_recipe);
  }

 private:
  /// The voices of one note, and the time that the instrument's notes have reached.
  struct Instrument {
    std::vector<Effects> layers;
    // Each instrument has its own clock, so instruments play side by side, while a second `notes`
    // line for one goes on where its first stopped.
    double seconds = 0;
  };

  void AddNotes(const std::string& name, Words notes) {
    if (!_instruments.contains(name)) throw Error("no instrument `{}` stands above this line", name);
    for (const std::string& note : notes) {
      if (note != "|") AddChord(_instruments[name], note);
    }
  }

  // With beats of 0.5 seconds, `C4+E4:2` starts both notes at the same time, gives them 1 second
  // and moves the instrument on by 1 second.
  void AddChord(Instrument& instrument, const std::string& word) {
    const size_t colon = word.find(':');
    const double beats = colon == std::string::npos ? 1 : ParseBetween(word.substr(colon + 1), 0.01, 256);
    const double seconds = beats * _beatSeconds;
    for (const std::string& note : Split(word.substr(0, colon), "+")) {
      // A rest adds no voice, but the clock below still moves on.
      if (note == "-") continue;
      // The layer is copied, because the instrument must keep its blanks for the next note.
      for (Effects layer : instrument.layers) {
        for (std::string& effectWord : layer) effectWord = FillIn(effectWord, HertzOf(note), seconds);
        _recipe.voices.push_back({instrument.seconds, std::move(layer)});
      }
    }
    instrument.seconds += seconds;
    _notesSeconds = std::max(_notesSeconds, instrument.seconds);
  }

  SoundRecipe _recipe;
  std::map<std::string, Instrument> _instruments;
  double _beatSeconds = 1;
  double _notesSeconds = 0;
  bool _loopsWithNotes = false;
};

}  // namespace

SoundRecipe SoundRecipe::Parse(const std::string& text) {
  Parser parser;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::vector<std::string> words = Split(line);
    // A comment starts at a word that begins with `#`, so the sharp in `C#4` is left alone.
    words.erase(std::ranges::find_if(words, [](const std::string& word) { return word.starts_with('#'); }),
                words.end());
    if (words.empty()) continue;
    At(fmt::format("line {}", number), [&] { parser.Read(words.front(), Words(words).subspan(1)); });
  }
  return parser.Finish();
}

}  // namespace Pack
