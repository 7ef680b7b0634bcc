/*
 * Turns command-line arguments into ServerOptions by reading them as option and value pairs. The
 * first unknown option or bad value stops parsing, and `error` says which.
 */
#include "ServerOptions.h"

#include <charconv>

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // This is a last argument with nothing after it. A known option is told it needs a value;
        // anything else is unknown. For example, {"--port"} gives "--port needs a value".
        if (i + 1 >= args.size()) {
            error = option == "--port" || option == "--galaxy" || option == "--bind" ? option + " needs a value"
                                                                                      : "unknown option " + option;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (option == "--port") {
            unsigned port = 0;
            const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars rejects signs and non-digits. The end check rejects trailing text such as
            // "80x", and the bound keeps the value within uint16_t, so "70000" is refused.
            if (fault != std::errc{} || end != value.data() + value.size() || port > 65535) {
                error = "not a port: " + value;
                return std::nullopt;
            }
            options.port = static_cast<uint16_t>(port);
        } else if (option == "--galaxy") {
            options.galaxyPath = value;
        } else if (option == "--bind") {
            options.bindAddress = value;
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    return options;
}
