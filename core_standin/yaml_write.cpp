/*
 * Turns a JSON value into one YAML document by feeding libyaml's emitter a stream of events.
 * Objects become block mappings, arrays block sequences, and everything else a scalar whose style
 * depends on its JSON type. The emitter hands finished bytes to a callback that appends them to
 * the writer's string, so the text is complete once the stream-end event has gone through. A
 * failed emit throws instead of returning partial text. Each call of the public function uses a
 * fresh writer, as the output string is not cleared between runs.
 */
#include "yaml_write.h"

#include <yaml.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "yaml_read.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// libyaml takes non-const pointers, but the scalar initializer copies the bytes, so the string is
// not modified and need only live until that call returns.
yaml_char_t* bytes(const std::string& text) {
  return reinterpret_cast<yaml_char_t*>(const_cast<char*>(text.c_str()));
}

class Writer {
 public:
  Writer() {
    if (!yaml_emitter_initialize(&emitter_)) throw std::runtime_error("out of memory");
    yaml_emitter_set_unicode(&emitter_, 1);
    yaml_emitter_set_width(&emitter_, -1);  // long names stay on one line
    yaml_emitter_set_indent(&emitter_, 2);
    yaml_emitter_set_output(&emitter_, &Writer::append, &out_);
  }
  ~Writer() { yaml_emitter_delete(&emitter_); }
  // The emitter holds the address of out_, so a copied writer would append to the original's
  // string.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  std::string write(const Json& value) {
    yaml_event_t event;
    yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING);
    emit(event);
    yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 1);
    emit(event);
    // Deep values go through an explicit stack, as they are read.
    struct Step {
      const Json* node;
      // Set when the node is opened; it has no use for a scalar.
      Json::const_iterator next;
      bool opened = false;
    };
    // For {"a":[1]} the events are mapping start, "a", sequence start, 1, sequence end, mapping
    // end.
    std::vector<Step> steps{{&value, value.cbegin()}};
    while (!steps.empty()) {
      Step& step = steps.back();
      const Json& node = *step.node;
      if (!node.is_structured()) {
        scalar(node);
        steps.pop_back();
        continue;
      }
      if (!step.opened) {
        step.opened = true;
        step.next = node.cbegin();
        if (node.is_object())
          yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1,
                                              YAML_BLOCK_MAPPING_STYLE);
        else
          yaml_sequence_start_event_initialize(&event, nullptr, nullptr, 1,
                                               YAML_BLOCK_SEQUENCE_STYLE);
        emit(event);
      }
      // An empty object or array gets here in the same pass that opened it, so its start and end
      // events follow each other.
      if (step.next == node.cend()) {
        if (node.is_object())
          yaml_mapping_end_event_initialize(&event);
        else
          yaml_sequence_end_event_initialize(&event);
        emit(event);
        steps.pop_back();
        continue;
      }
      // Advance before the push: push_back may reallocate the vector and leave step dangling.
      const auto it = step.next++;
      if (node.is_object()) text(it.key());
      steps.push_back({&*it, {}});
    }
    yaml_document_end_event_initialize(&event, 1);
    emit(event);
    yaml_stream_end_event_initialize(&event);
    emit(event);
    return out_;
  }

 private:
  static int append(void* data, unsigned char* buffer, size_t size) {
    static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
    return 1;
  }

  // The emitter takes over the event's contents, so callers can initialize the same variable
  // again.
  void emit(yaml_event_t& event) {
    if (!yaml_emitter_emit(&emitter_, &event))
      throw std::runtime_error(emitter_.problem ? emitter_.problem : "cannot write YAML");
  }

  // The two 1s mark the tag as implicit for plain and quoted styles; without a tag or these flags
  // libyaml refuses the scalar.
  void raw(const std::string& value, yaml_scalar_style_t style) {
    yaml_event_t event;
    yaml_scalar_event_initialize(&event, nullptr, nullptr, bytes(value),
                                 static_cast<int>(value.size()), 1, 1, style);
    emit(event);
  }

  // A text stays plain only where plain reads back as that same text ("0755", "yes", "~",
  // "<<" and "" do not); the emitter quotes on its own what plain cannot hold.
  void text(const std::string& value) {
    // The comparison covers type as well as content: a number 12 is not equal to the text "12",
    // which then gets double quotes.
    const bool plainIsText = value != "<<" && plainScalarValue(value) == Json(value);
    raw(value, plainIsText ? YAML_ANY_SCALAR_STYLE : YAML_DOUBLE_QUOTED_SCALAR_STYLE);
  }

  void scalar(const Json& node) {
    if (node.is_string()) return text(node.get_ref<const std::string&>());
    if (node.is_null()) return raw("null", YAML_PLAIN_SCALAR_STYLE);
    if (node.is_boolean()) return raw(node.get<bool>() ? "true" : "false", YAML_PLAIN_SCALAR_STYLE);
    if (node.is_number_float()) {
      const double v = node.get<double>();
      // dump() would write NaN and the infinities as null, so they need their YAML spellings here.
      if (std::isnan(v)) return raw(".nan", YAML_PLAIN_SCALAR_STYLE);
      if (std::isinf(v)) return raw(v < 0 ? "-.inf" : ".inf", YAML_PLAIN_SCALAR_STYLE);
      return raw(node.dump(), YAML_PLAIN_SCALAR_STYLE);  // "1.0" keeps its point
    }
    raw(node.dump(), YAML_PLAIN_SCALAR_STYLE);
  }

  yaml_emitter_t emitter_;
  std::string out_;
};

}  // namespace

std::string writeYaml(const nlohmann::ordered_json& value) { return Writer().write(value); }

}  // namespace standin
