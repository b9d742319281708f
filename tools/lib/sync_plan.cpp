#include "lib/sync_plan.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr int kNone = -1;

// Where each local line stands against the lines of the last sync: the same line (matched by
// content, wherever it moved), a changed one (paired by position between the same matched
// neighbours), or a line the last sync did not have.
struct LocalMatch {
  std::vector<int> lastLine;  // per local line: the index of its line in the flattened last sync, kNone
  std::vector<bool> changed;  // per local line: paired by position, its content differs
};

struct FlatLine {
  int entry = 0;
  const std::string* text = nullptr;
};

std::vector<FlatLine> Flattened(const std::vector<SyncedEvent>& last) {
  std::vector<FlatLine> flat;
  for (size_t e = 0; e < last.size(); ++e)
    for (const std::string& line : last[e].lines) flat.push_back({static_cast<int>(e), &line});
  return flat;
}

// How alike two lines are: the characters equal at equal columns, as a share of the longer
// line. The lines have fixed columns, so an edit of one field leaves the others in place.
double Likeness(const std::string& a, const std::string& b) {
  const size_t longer = std::max(a.size(), b.size());
  if (longer == 0) return 1;
  size_t equal = 0;
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) equal += a[k] == b[k];
  return static_cast<double>(equal) / static_cast<double>(longer);
}

// Pairs the local lines with the unmatched lines of the last sync, the most alike first, as
// long as at least half of a line is unchanged: a line that is all new is a new event.
void PairByLikeness(const std::vector<std::string>& local, const std::vector<FlatLine>& flat,
                    const std::vector<int>& lines, const std::vector<int>& candidates, LocalMatch& match) {
  struct Pair {
    double likeness;
    int line, candidate;
  };
  std::vector<Pair> pairs;
  for (const int i : lines)
    for (const int f : candidates)
      if (const double l = Likeness(local[i], *flat[f].text); l >= 0.5) pairs.push_back({l, i, f});
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.likeness > b.likeness; });
  std::set<int> taken;
  for (const Pair& p : pairs)
    if (match.lastLine[p.line] == kNone && !taken.count(p.candidate)) {
      match.lastLine[p.line] = p.candidate;
      match.changed[p.line] = true;
      taken.insert(p.candidate);
    }
}

LocalMatch MatchLocal(const std::vector<std::string>& local, const std::vector<FlatLine>& flat) {
  LocalMatch match{std::vector<int>(local.size(), kNone), std::vector<bool>(local.size(), false)};
  std::map<std::string, std::vector<int>> byText;  // each text's last lines, the last one first
  for (int f = static_cast<int>(flat.size()) - 1; f >= 0; --f) byText[*flat[f].text].push_back(f);
  std::vector<bool> used(flat.size(), false);
  for (size_t i = 0; i < local.size(); ++i)
    if (auto it = byText.find(local[i]); it != byText.end() && !it->second.empty()) {
      match.lastLine[i] = it->second.back();
      used[it->second.back()] = true;
      it->second.pop_back();
    }
  // The lines left on each side, grouped by the matched line before them, pair up in order.
  std::map<int, std::vector<int>> lastAfter, localAfter;
  for (int f = 0, anchor = kNone; f < static_cast<int>(flat.size()); ++f) {
    if (used[f]) anchor = f;
    else lastAfter[anchor].push_back(f);
  }
  for (int i = 0, anchor = kNone; i < static_cast<int>(local.size()); ++i) {
    if (match.lastLine[i] != kNone) anchor = match.lastLine[i];
    else localAfter[anchor].push_back(i);
  }
  const auto pair = [&](const std::vector<int>& lines, const std::vector<int>& candidates) {
    PairByLikeness(local, flat, lines, candidates, match);
  };
  for (const auto& [anchor, lines] : localAfter) pair(lines, lastAfter[anchor]);
  // Those whose neighbours moved too pair up wherever they stand.
  std::vector<int> localLeft, lastLeft;
  std::vector<bool> paired(flat.size(), false);
  for (size_t i = 0; i < local.size(); ++i)
    if (match.lastLine[i] == kNone) localLeft.push_back(static_cast<int>(i));
    else paired[match.lastLine[i]] = true;
  for (size_t f = 0; f < flat.size(); ++f)
    if (!paired[f]) lastLeft.push_back(static_cast<int>(f));
  pair(localLeft, lastLeft);
  return match;
}

enum class Side { kSame, kChanged, kDeleted };

class Planner {
 public:
  Planner(const std::vector<std::string>& local, const std::vector<SyncedEvent>& last, int room)
      : local_(local), last_(last), room_(room), replaced_(local.size()), kept_(local.size(), true) {
    for (size_t i = 0; i < local.size(); ++i) replaced_[i] = {local[i]};
  }

  SyncPlan Plan(const std::vector<ServerEvent>& server) {
    const std::vector<FlatLine> flat = Flattened(last_);
    const LocalMatch match = MatchLocal(local_, flat);
    std::vector<std::vector<int>> linesOf(last_.size());  // each last event's local lines now
    std::vector<bool> changed(last_.size(), false);
    for (size_t i = 0; i < local_.size(); ++i) {
      if (match.lastLine[i] == kNone) {
        newHere_.push_back(static_cast<int>(i));
        continue;
      }
      const int entry = flat[match.lastLine[i]].entry;
      linesOf[entry].push_back(static_cast<int>(i));
      changed[entry] = changed[entry] || match.changed[i];
    }
    std::map<std::string, const ServerEvent*> byHref;
    for (const ServerEvent& s : server) byHref[s.href] = &s;
    for (const SyncedEvent& e : last_) usedUids_.insert(e.uid);
    for (const ServerEvent& s : server) usedUids_.insert(s.uid);
    for (size_t e = 0; e < last_.size(); ++e) {
      const auto it = byHref.find(last_[e].href);
      const Side here = linesOf[e].empty() ? Side::kDeleted
                        : changed[e] || linesOf[e].size() != last_[e].lines.size() ? Side::kChanged
                                                                                   : Side::kSame;
      Decide(last_[e], linesOf[e], here, it == byHref.end() ? nullptr : it->second);
      if (it != byHref.end()) byHref.erase(it);
    }
    for (const ServerEvent& s : server)
      if (byHref.count(s.href)) TakeNewThere(s);
    for (const int i : newHere_)
      if (!claimed_.count(i)) Create(local_[i], std::nullopt, "");
    return Finish();
  }

 private:
  std::vector<std::string> LocalLines(const std::vector<int>& lines) const {
    std::vector<std::string> texts;
    for (const int i : lines) texts.push_back(local_[i]);
    return texts;
  }

  Side ThereSide(const SyncedEvent& e, const ServerEvent* s, const std::vector<std::string>& here) const {
    if (!s) return Side::kDeleted;
    if (!e.etag.empty() && s->etag == e.etag) return Side::kSame;
    return s->lines == e.lines || s->lines == here ? Side::kSame : Side::kChanged;
  }

  void Decide(const SyncedEvent& e, const std::vector<int>& lines, Side here, const ServerEvent* s) {
    const std::vector<std::string> now = LocalLines(lines);
    if (s && s->lines.empty() && s->etag != e.etag) {  // nothing to lose here for what cannot be taken
      Note(e, "changed on the server into an event the file cannot take: kept here as it was");
      return Keep(e);
    }
    const Side there = ThereSide(e, s, now);
    SyncedEvent kept = e;
    if (s) kept.etag = s->etag;
    if (here == Side::kSame && there == Side::kSame) return Keep(kept);
    if (here == Side::kDeleted && there == Side::kDeleted) return;
    if (there == Side::kSame && s && s->lines == now && here == Side::kChanged) {
      kept.lines = now;  // both sides already agree: an earlier sync stopped before its state
      return Keep(kept);
    }
    if (e.readOnly && here != Side::kSame && there == Side::kSame) {
      Note(e, here == Side::kDeleted ? "deleted here only: the server's event holds more than its lines, delete it there"
                                     : "changed here only: the server's event holds more than its lines, it is not written back");
      return Keep(kept);
    }
    if (here == Side::kChanged && there == Side::kSame) return Change(kept, now);
    if (here == Side::kDeleted && there == Side::kSame) return Remove(kept);
    if (here == Side::kSame && there == Side::kDeleted) {
      for (const int i : lines) kept_[i] = false;
      ++plan_.counts.deletedHere;
      return;
    }
    if (here == Side::kSame && there == Side::kChanged) return Replace(lines, *s, e);
    if (here == Side::kDeleted && there == Side::kChanged) {
      Note(e, "deleted here and changed on the server: the server's version is kept");
      return AddHere(*s);
    }
    if (there == Side::kDeleted) {  // changed here, deleted there: the change is kept
      Note(e, "changed here and deleted on the server: created there again");
      for (const std::string& line : now) Create(line, std::nullopt, "");
      return;
    }
    ++plan_.counts.conflicts;  // changed on both sides: both versions on both sides
    Note(e, "changed here and on the server: both versions kept, delete the one not wanted");
    for (const std::string& line : now) Create(line, std::nullopt, "");
    placements_.push_back({s, {}, lines.back(), std::nullopt});
  }

  // A server event the last sync did not have: the same as lines new here (a first sync, or
  // a create whose state was never saved), else new to the file.
  void TakeNewThere(const ServerEvent& s) {
    if (s.lines.empty()) return;
    std::vector<int> found;
    std::set<int> taken;
    for (const std::string& line : s.lines)
      for (const int i : newHere_)
        if (!claimed_.count(i) && !taken.count(i) && local_[i] == line) {
          found.push_back(i);
          taken.insert(i);
          break;
        }
    if (found.size() == s.lines.size()) {
      claimed_.insert(taken.begin(), taken.end());
      return Keep(Synced(s));
    }
    for (const int i : newHere_)
      if (!claimed_.count(i) && s.lines.size() == 1 && IsUidOfLine(s.uid, local_[i])) {
        claimed_.insert(i);  // created by a sync that stopped, changed since: send the change
        return Change(Synced(s), {local_[i]});
      }
    AddHere(s);
  }

  void AddHere(const ServerEvent& s) { placements_.push_back({&s, {}, kNone, std::nullopt}); }

  // Where the server's event needs more lines than it had, it waits for room like a new one;
  // without room the event stays as last synced, so the next sync sees the change again.
  void Replace(const std::vector<int>& lines, const ServerEvent& s, const SyncedEvent& last) {
    placements_.push_back({&s, lines, kNone, last});
  }

  void Change(const SyncedEvent& e, const std::vector<std::string>& now) {
    SyncedEvent after = e;
    after.lines = now;
    plan_.uploads.push_back({UploadKind::kChange, e.href, e.etag, e.uid, now.front()});
    plan_.state.push_back({after, e, static_cast<int>(plan_.uploads.size()) - 1, false});
    ++plan_.counts.changedThere;
  }

  void Remove(const SyncedEvent& e) {
    plan_.uploads.push_back({UploadKind::kRemove, e.href, e.etag, e.uid, ""});
    plan_.state.push_back({e, e, static_cast<int>(plan_.uploads.size()) - 1, true});
    ++plan_.counts.deletedThere;
  }

  void Create(const std::string& line, const std::optional<SyncedEvent>& before, const std::string& href) {
    std::string uid = UidOfNewLine(line);
    usedUids_.insert(uid);
    plan_.uploads.push_back({UploadKind::kCreate, href, "", uid, line});
    plan_.state.push_back({SyncedEvent{href, "", uid, false, {line}}, before, static_cast<int>(plan_.uploads.size()) - 1, false});
    ++plan_.counts.addedThere;
  }

  bool IsUidOfLine(const std::string& uid, const std::string& line) const {
    for (size_t repeat = 1; repeat <= local_.size(); ++repeat)
      if (LineUid(line, static_cast<int>(repeat)) == uid) return true;
    return false;
  }

  // The first UID of the line that no event of either side has yet.
  std::string UidOfNewLine(const std::string& line) const {
    for (int repeat = 1;; ++repeat)
      if (std::string uid = LineUid(line, repeat); !usedUids_.count(uid)) return uid;
  }

  void Keep(const SyncedEvent& e) { plan_.state.push_back({e, std::nullopt, kNone, false}); }

  static SyncedEvent Synced(const ServerEvent& s) { return {s.href, s.etag, s.uid, s.readOnly, s.lines}; }

  void Note(const SyncedEvent& e, const std::string& what) {
    plan_.notes.push_back("\"" + (e.lines.empty() ? e.uid : e.lines.front()) + "\": " + what);
  }

  // The server's versions the file takes: each where it fits within room, in the order decided;
  // one that does not fit is not kept as synced, so nothing is deleted there for it.
  SyncPlan Finish() {
    int used = 0;
    for (size_t i = 0; i < local_.size(); ++i) used += kept_[i];
    std::vector<const ServerEvent*> atEnd;
    for (const Placement& p : placements_) {
      const int grows = static_cast<int>(p.s->lines.size()) - static_cast<int>(p.replacing.size());
      if (used + grows > room_) {
        ++plan_.counts.notTaken;
        plan_.notes.push_back("\"" + p.s->lines.front() + "\": not taken, the file is full (500 events)");
        if (p.fallback) Keep(*p.fallback);
        continue;
      }
      used += grows;
      if (!p.replacing.empty()) {
        for (size_t k = 0; k < p.replacing.size(); ++k)
          replaced_[p.replacing[k]] = k == 0 ? p.s->lines : std::vector<std::string>{};
        ++plan_.counts.changedHere;
      } else {
        if (p.after == kNone) atEnd.push_back(p.s);
        else replaced_[p.after].insert(replaced_[p.after].end(), p.s->lines.begin(), p.s->lines.end());
        ++plan_.counts.addedHere;
      }
      Keep(Synced(*p.s));
    }
    for (size_t i = 0; i < local_.size(); ++i)
      if (kept_[i]) plan_.lines.insert(plan_.lines.end(), replaced_[i].begin(), replaced_[i].end());
    for (const ServerEvent* s : atEnd) plan_.lines.insert(plan_.lines.end(), s->lines.begin(), s->lines.end());
    return plan_;
  }

  const std::vector<std::string>& local_;
  const std::vector<SyncedEvent>& last_;
  const int room_;
  std::vector<std::vector<std::string>> replaced_;  // what each local line becomes
  std::vector<bool> kept_;
  std::vector<int> newHere_;  // local lines the last sync did not have
  std::set<int> claimed_;     // of those, the ones a server event already holds
  // A server's version for the file: replacing local lines, after one (a conflict), or at the end.
  struct Placement {
    const ServerEvent* s;
    std::vector<int> replacing;
    int after;
    std::optional<SyncedEvent> fallback;  // kept as synced where it does not fit
  };
  std::vector<Placement> placements_;
  std::set<std::string> usedUids_;
  SyncPlan plan_;
};

}  // namespace

SyncPlan PlanSync(const std::vector<std::string>& local, const std::vector<SyncedEvent>& last,
                  const std::vector<ServerEvent>& server, int room) {
  return Planner(local, last, room).Plan(server);
}

std::vector<SyncedEvent> SettledState(const SyncPlan& plan, const std::vector<UploadResult>& results) {
  std::vector<SyncedEvent> state;
  for (const StateStep& step : plan.state) {
    if (step.upload == kNone) {
      state.push_back(step.after);
      continue;
    }
    const UploadResult& result = results[step.upload];
    if (!result.done) {
      if (step.before) state.push_back(*step.before);
      continue;
    }
    if (step.removed) continue;
    SyncedEvent after = step.after;
    if (!result.href.empty()) after.href = result.href;
    after.etag = result.etag;
    state.push_back(after);
  }
  return state;
}
