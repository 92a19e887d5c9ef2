/*
 * Writes rendered float stereo into a replacement file as 16-bit audio. Öffnen picks WavSenke for
 * WAV, which writes the header itself, or SndfileSenke, which hands FLAC and Ogg Vorbis to
 * libsndfile on the file's descriptor. Calls go Öffnen, then Schreiben per block, then Beenden;
 * the WAV header's sizes are right only after Beenden.
 */
#include "midi/audio_datei.h"

#include <sndfile.h>

#include <string>
#include <vector>

namespace midi {

namespace {

// Low byte first, as RIFF stores numbers.
void Le16(std::string& aus, uint16_t v) {
  aus.push_back(static_cast<char>(v & 0xFF));
  aus.push_back(static_cast<char>(v >> 8));
}

void Le32(std::string& aus, uint32_t v) {
  Le16(aus, static_cast<uint16_t>(v & 0xFFFF));
  Le16(aus, static_cast<uint16_t>(v >> 16));
}

std::string WavKopf(int abtastrate, uint32_t datenBytes) {
  std::string f;
  f += "RIFF";
  // The RIFF size counts everything after its own 8 bytes: 36 plus the data bytes.
  Le32(f, kWavKopfBytes - 8 + datenBytes);
  f += "WAVEfmt ";
  Le32(f, 16);
  Le16(f, 1);  // PCM
  Le16(f, 2);
  Le32(f, static_cast<uint32_t>(abtastrate));
  // Byte rate is rate × 2 channels × 2 bytes, e.g. 44100 gives 176400; block align 4 is one stereo
  // frame.
  Le32(f, static_cast<uint32_t>(abtastrate) * 4);
  Le16(f, 4);
  Le16(f, 16);
  f += "data";
  Le32(f, datenBytes);
  return f;
}

// The header goes first with sizes of 0 and gets the real ones at the end.
class WavSenke final : public AudioDateiSenke {
 public:
  WavSenke(base::ErsatzDatei& datei, int abtastrate) : datei_(datei), abtastrate_(abtastrate) {}
  bool Anfangen() { return datei_.Schreiben(WavKopf(abtastrate_, 0)); }
  bool Schreiben(const float* stereo, int64_t frames) override {
    // A block is refused, with nothing written, when the data would no longer let the RIFF size
    // field fit in 32 bits.
    if (daten_ + static_cast<uint64_t>(frames) * 4 > 0xFFFFFFFFULL - (kWavKopfBytes - 8)) return false;
    block_.clear();
    // frames × 2 interleaved samples; each 16-bit value's two's-complement bits are stored
    // little-endian.
    for (int64_t i = 0; i < frames * 2; ++i) Le16(block_, static_cast<uint16_t>(Abtastwert16(stereo[i])));
    daten_ += block_.size();
    return datei_.Schreiben(block_);
  }
  // Rewrites the header at offset 0 with the final data size.
  bool Beenden() override { return datei_.Überschreiben(0, WavKopf(abtastrate_, static_cast<uint32_t>(daten_))); }

 private:
  base::ErsatzDatei& datei_;
  int abtastrate_;
  uint64_t daten_ = 0;
  std::string block_;
};

// FLAC (16 bits, lossless) and Ogg Vorbis through libsndfile, which writes (and seeks) through
// the new file's descriptor.
class SndfileSenke final : public AudioDateiSenke {
 public:
  ~SndfileSenke() override {
    if (datei_) sf_close(datei_);
  }
  bool Anfangen(int deskriptor, AudioFormat format, int abtastrate) {
    SF_INFO info{};
    info.samplerate = abtastrate;
    info.channels = 2;
    info.format =
        format == AudioFormat::Flac ? (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    // SF_FALSE leaves the descriptor open when libsndfile closes, so the ErsatzDatei stays its
    // owner.
    datei_ = sf_open_fd(deskriptor, SFM_WRITE, &info, SF_FALSE);
    if (!datei_) return false;
    if (format == AudioFormat::Ogg) {
      double qualität = 0.6;  // about 190 kbit/s for stereo at 44.1 kHz
      sf_command(datei_, SFC_SET_VBR_ENCODING_QUALITY, &qualität, sizeof qualität);
    }
    return true;
  }
  bool Schreiben(const float* stereo, int64_t frames) override {
    block_.resize(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < block_.size(); ++i) block_[i] = Abtastwert16(stereo[i]);
    // True only when every frame of the block was written.
    return sf_writef_short(datei_, block_.data(), frames) == frames;
  }
  bool Beenden() override {
    const int fehler = sf_close(datei_);
    // Cleared so the destructor does not close the handle a second time.
    datei_ = nullptr;
    return fehler == 0;
  }

 private:
  SNDFILE* datei_ = nullptr;
  std::vector<short> block_;
};

}  // namespace

std::unique_ptr<AudioDateiSenke> AudioDateiSenke::Öffnen(base::ErsatzDatei& datei, AudioFormat format, int abtastrate) {
  // A file already in error gets no writer.
  if (datei.Fehler()) return nullptr;
  if (format == AudioFormat::Wav) {
    auto senke = std::make_unique<WavSenke>(datei, abtastrate);
    if (!senke->Anfangen()) return nullptr;
    return senke;
  }
  auto senke = std::make_unique<SndfileSenke>();
  if (!senke->Anfangen(datei.Deskriptor(), format, abtastrate)) return nullptr;
  return senke;
}

}  // namespace midi
