/*
 * Builds and runs the session behind a device command. makeDeviceSession checks the options and
 * chooses the transport, hidapi or a SimulatedMouse with its description and failure point, plus
 * the trace, without opening the mouse; connectDevice then runs discovery and opens the report
 * channel; finishDeviceSession flushes the trace and writes the simulated memory dump.
 * runWithMouse strings connect, work and finish together, so a session must come from
 * makeDeviceSession first.
 */
#include "device_session.h"

#include <charconv>
#include <ostream>

#include "device/unopened_mouse.h"
#include "platform/hidapi_transport.h"

namespace tarvosk::cli {

namespace {

// A whole decimal number within [low, high], or nullopt.
std::optional<int> parseNumber(const std::string& text, int low, int high) {
  int value = 0;
  // from_chars accepts a leading '-' but not '+' or blanks; the end check rejects trailing text.
  // Example: "12" gives 12, "12x" gives nullopt, "-1" falls to the range check.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string_view> deviceOptionNames() {
  std::vector<std::string_view> names;
  for (const CommandOption& o : kDeviceOptions) names.push_back(o.name);
  return names;
}

bool readStatusNibbleOption(Context& ctx, uint8_t& nibble) {
  const auto text = ctx.option("sim-status-nibble");
  if (!text) return true;
  const auto value = parseNumber(*text, 0, 15);
  if (!value) {
    ctx.err << "tarvosk-cli: --sim-status-nibble takes a number from 0 to 15, not '" << *text << "'\n";
    return false;
  }
  nibble = static_cast<uint8_t>(*value);
  return true;
}

std::unique_ptr<DeviceSession> makeDeviceSession(Context& ctx) {
  auto session = std::make_unique<DeviceSession>();
  // An absent --device means auto.
  const std::string device = ctx.option("device").value_or("auto");
  if (device != "auto" && device != "sim") {
    ctx.err << "tarvosk-cli: --device takes auto or sim, not '" << device << "'\n";
    return nullptr;
  }
  const bool sim = device == "sim";
  // Options that only shape the simulated mouse are refused with a real mouse rather than ignored.
  for (const char* simOnly :
       {"sim-macro-memory", "sim-status-nibble", "sim-profile", "sim-fail-after", "dump-memory"}) {
    if (!sim && ctx.option(simOnly)) {
      ctx.err << "tarvosk-cli: --" << simOnly << " needs --device sim\n";
      return nullptr;
    }
  }

  if (sim) {
    SimulatedMouseDescription description;
    if (const auto memory = ctx.option("sim-macro-memory")) {
      const auto value = parseNumber(*memory, 0, 1 << 20);
      // A text that is not a number gives nullopt, which differs from both sizes, so it gets the
      // same message as a wrong size; past this check *value is always set.
      if (value != kSmallMacroMemory && value != kLargeMacroMemory) {
        ctx.err << "tarvosk-cli: --sim-macro-memory takes 2040 or 4088, not '" << *memory << "'\n";
        return nullptr;
      }
      description.macroMemory = *value;
    }
    // The nibble keeps the description's default when the option is absent.
    if (!readStatusNibbleOption(ctx, description.statusNibble)) return nullptr;
    if (const auto profile = ctx.option("sim-profile")) {
      const auto value = parseNumber(*profile, 0, 3);
      if (!value) {
        ctx.err << "tarvosk-cli: --sim-profile takes a profile slot from 0 to 3, not '" << *profile << "'\n";
        return nullptr;
      }
      description.activeProfile = static_cast<uint8_t>(*value);
    }
    auto mouse = std::make_unique<SimulatedMouse>(description);
    if (const auto failAfter = ctx.option("sim-fail-after")) {
      // The mouse unplugged after that many feature reports: how a command copes with it.
      const auto value = parseNumber(*failAfter, 0, 1 << 24);
      if (!value) {
        ctx.err << "tarvosk-cli: --sim-fail-after takes a number of reports, not '" << *failAfter << "'\n";
        return nullptr;
      }
      // Set on the mouse before ownership moves into the session's transport.
      mouse->failFrom(*value);
    }
    // sim is a second, non-owning pointer to the object transport owns, valid for the session's
    // life.
    session->sim = mouse.get();
    session->transport = std::move(mouse);
  } else {
    session->transport = std::make_unique<HidapiTransport>();
  }

  if (const auto trace = ctx.option("trace")) {
    if (*trace == "-") {
      // "-" sends the trace to standard output instead of a file.
      session->trace = std::make_unique<StreamReportTrace>(ctx.out);
    } else {
      // trunc empties an existing file. traceFile is declared before trace, so the trace is
      // destroyed before the stream it writes to.
      session->traceFile = std::make_unique<std::ofstream>(*trace, std::ios::binary | std::ios::trunc);
      if (!*session->traceFile) {
        ctx.err << "tarvosk-cli: cannot write the trace file " << *trace << '\n';
        return nullptr;
      }
      session->trace = std::make_unique<StreamReportTrace>(*session->traceFile);
    }
    // The channel gets a pointer only; the session owns the trace, so it lives as long as the
    // channel.
    session->channel.setTrace(session->trace.get());
  }
  // Only stored here; finishDeviceSession writes it, and only for the simulated mouse.
  session->dumpFile = ctx.option("dump-memory");
  return session;
}

bool connectDevice(Context& ctx, DeviceSession& session) {
  if (!discoverDevice(*session.transport, session.state)) {
    ctx.err << "tarvosk-cli: no mouse found; plug it in and try again\n";
    return false;
  }
  // A mouse was found but its feature report length was refused; the message is built from that
  // length.
  if (session.state.refusedFeatureLength) {
    ctx.err << "tarvosk-cli: " << shortFeatureReportMessage(*session.state.refusedFeatureLength) << '\n';
    return false;
  }
  // Missing connection details and a failed open get the same message, which examines the device
  // path for the cause.
  if (!session.state.writeConnection || !session.state.writeCaps ||
      !session.channel.open(session.state.writeConnection, session.state.writeCaps->featureReportLength)) {
    ctx.err << "tarvosk-cli: " << unopenedMouseMessage(examineUnopenedMouse(session.state.devicePath)) << '\n';
    return false;
  }
  return true;
}

bool finishDeviceSession(Context& ctx, DeviceSession& session) {
  if (session.traceFile) session.traceFile->flush();
  // Without a simulated mouse there is no memory to dump; --dump-memory with a real mouse was
  // already refused in makeDeviceSession.
  if (!session.dumpFile || !session.sim) return true;
  const std::vector<uint8_t> memory = session.sim->memory();
  std::ofstream out(*session.dumpFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
  // Checked after the write, so a file that failed to open and a failed write both give the
  // message.
  if (!out) {
    ctx.err << "tarvosk-cli: cannot write the memory dump " << *session.dumpFile << '\n';
    return false;
  }
  return true;
}

int runWithMouse(Context& ctx, DeviceSession& session, const std::function<int()>& work) {
  if (!connectDevice(ctx, session)) {
    // Still flushes the trace when nothing connected; its result is ignored since the status is
    // already a failure.
    finishDeviceSession(ctx, session);
    return kExitFailure;
  }
  const int status = work();
  const bool finished = finishDeviceSession(ctx, session);
  // A failed finish turns success into failure but never hides work's own non-zero status.
  return status == kExitOk && !finished ? kExitFailure : status;
}

}  // namespace tarvosk::cli
