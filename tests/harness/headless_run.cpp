#include "harness/headless_run.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "platform/program_state.h"

namespace fs = std::filesystem;

namespace harness {

ScriptStep KeyStep(uint8_t ch, uint8_t code, uint8_t shift) {
  ScriptStep step;
  step.kind = ScriptStep::kKey;
  step.key = platform::KeyStroke{ch, code};
  step.shift = shift;
  return step;
}

ScriptStep F(int n) { return Extended(static_cast<uint8_t>(platform::scan::kF1 + n - 1)); }
ScriptStep ShiftF(int n) {
  return KeyStep(0, static_cast<uint8_t>(platform::scan::kShiftF1 + n - 1), platform::kLeftShift);
}
ScriptStep AltF(int n) {
  return KeyStep(0, static_cast<uint8_t>(platform::scan::kAltF1 + n - 1), platform::kAlt);
}
ScriptStep Alt(char c) { return KeyStep(0, platform::AltCode(c), platform::kAlt); }
ScriptStep ShiftBlank() { return KeyStep(' ', 0, platform::kLeftShift); }

ScriptStep MouseMove(int dx, int dy) {
  ScriptStep step;
  step.kind = ScriptStep::kMouseMove;
  step.dx = dx;
  step.dy = dy;
  return step;
}

ScriptStep MouseButtons(uint8_t buttons) {
  ScriptStep step;
  step.kind = ScriptStep::kButtons;
  step.buttons = buttons;
  return step;
}

ScriptStep ShiftState(uint8_t flags) {
  ScriptStep step;
  step.kind = ScriptStep::kShift;
  step.shift = flags;
  return step;
}

ScriptStep Wait(int milliseconds) {
  ScriptStep step;
  step.kind = ScriptStep::kWait;
  step.milliseconds = milliseconds;
  return step;
}

ScriptStep Resize(int columns, int rows) {
  ScriptStep step;
  step.kind = ScriptStep::kResize;
  step.size = platform::ScreenSize{columns, rows};
  return step;
}

ScriptStep Paste(const std::string& text) {
  ScriptStep step;
  step.kind = ScriptStep::kPaste;
  step.text = text;
  return step;
}

Input::Input(char c) : steps{KeyStep(static_cast<uint8_t>(c), 0)} {}
Input::Input(const char* text) {
  for (const char* p = text; *p; ++p) steps.push_back(KeyStep(static_cast<uint8_t>(*p), 0));
}

std::string ScreenView::Text(int column, int row, int length) const {
  std::string text;
  const auto& frame = platform::console.frame;
  for (int c = column; c < column + length && c <= 80; ++c)
    text += static_cast<char>(frame.cells[row - 1][c - 1].ch);
  return text;
}

uint8_t ScreenView::Char(int column, int row) const {
  return platform::console.frame.cells[row - 1][column - 1].ch;
}
uint8_t ScreenView::Foreground(int column, int row) const {
  return platform::console.frame.cells[row - 1][column - 1].fg;
}
uint8_t ScreenView::Background(int column, int row) const {
  return platform::console.frame.cells[row - 1][column - 1].bg;
}
int ScreenView::CursorColumn() const { return platform::console.frame.cursorColumn; }
int ScreenView::CursorRow() const { return platform::console.frame.cursorRow; }
bool ScreenView::CursorHidden() const {
  return platform::console.frame.cursorStart > platform::console.frame.cursorEnd;
}

std::string ScreenView::Dump() const {
  std::ostringstream out;
  for (int row = 1; row <= 25; ++row) {
    std::string text = Row(row);
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    out << (row < 10 ? " " : "") << row << "|" << text << "|\n";
  }
  return out.str();
}

Headless::Headless() {
  ResetProgramState();
  char pattern[] = "/tmp/vespra-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) std::abort();
  root_ = made;
  fs::create_directories(root_ + "/c");
  fs::create_directories(root_ + "/d");
  backend_ = std::make_unique<platform::HeadlessBackend>(root_ + "/c", root_ + "/d");
  platform::InstallBackend(backend_.get());
  previousDirectory_ = fs::current_path().string();
  fs::create_directories(DataDir());
  fs::current_path(DataDir());
}

Headless::Headless(Headless&& other) noexcept
    : root_(std::move(other.root_)),
      backend_(std::move(other.backend_)),
      previousDirectory_(std::move(other.previousDirectory_)) {
  other.root_.clear();
}

Headless::~Headless() {
  if (root_.empty()) return;
  backend_.reset();  // unwinds a program still waiting for input
  platform::InstallBackend(nullptr);
  std::error_code ignored;
  fs::current_path(previousDirectory_, ignored);
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto& entry : fs::recursive_directory_iterator(root_, ignored))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

std::string Headless::DriveC() const { return root_ + "/c"; }
std::string Headless::DriveD() const { return root_ + "/d"; }
std::string Headless::DataDir() const { return root_ + "/c/VESPRA"; }

void Headless::Install() {
  for (const auto& entry : fs::directory_iterator(std::string(VESPRA_SOURCE_DIR) + "/data"))
    fs::copy_file(entry.path(), DataDir() + "/" + entry.path().filename().string(),
                  fs::copy_options::overwrite_existing);
}

void Headless::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(DataDir() + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Headless::ReadFile(const std::string& name) const {
  std::ifstream in(DataDir() + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Headless::FileExists(const std::string& name) const {
  return fs::exists(DataDir() + "/" + name);
}

void Headless::Start(std::function<void()> program) { backend_->Run(std::move(program)); }

void Headless::Keys(std::initializer_list<Input> inputs) {
  Keys(std::vector<Input>(inputs));
}

void Headless::Keys(const std::vector<Input>& inputs) {
  std::vector<ScriptStep> steps;
  for (const Input& input : inputs) steps.insert(steps.end(), input.steps.begin(), input.steps.end());
  backend_->Feed(steps);
}

const std::vector<platform::RecordedTone>& Headless::Tones() const { return backend_->Tones(); }
void Headless::ClearTones() { backend_->ClearTones(); }
std::optional<int> Headless::ExitCode() const { return backend_->ExitCode(); }

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VESPRA_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace harness
