#include "KQXCommon/FXProgramDefine.h"
#include "support/LogCapture.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The program table as the FX engine and screens know it: type, name, DSP code,
// parameter processor, and each parameter as index:type[/sub type][ m mode][ (value)].
const char* kProgramRows = R"(
| 0 | "Empty Rack" | 0 | 0 | none |
| 1 | "Bypass" | 1 | 1 | none |
| 2 | "Classic" | 2 | 2 | 0:5 m2, 1:4, 2:1/9, 3:2, 4:3, 5:16 m2, 6:6 m2, 7:7/10 m2, 8:8 m2, 9:9 m2, 10:12/5 m2, 11:11/2 m2, 12:12/6 m2, 13:11/3 m2, 14:10/7 m2, 15:10/8 m2, 16:18 m2, 17:19 m2, 18:13 m2, 19:15 m2, 20:14 m2, 21:17 m2, 22:11/1 m2, 23:11/4 m2 |
| 3 | "Hall" | 2 | 2 | 0:5 m2, 1:4, 2:1/11, 3:2, 4:3, 5:16 m2, 6:6 m2, 7:7/12 m2, 8:0 m2, 9:9 m2, 10:12/5 m2, 11:11/2 m2, 12:12/6 m2, 13:11/3 m2, 14:10/7 m2, 15:10/8 m2, 16:18 m2, 17:19 m2, 18:13 m2, 19:15 m2, 20:14 m2, 21:17 m2, 22:11/1 m2, 23:11/4 m2 |
| 4 | "EMT" | 2 | 2 | 0:5 m2, 1:4, 2:1/13, 3:21, 4:3, 5:16 m2, 6:0 m2, 7:0 m2, 8:20 m2, 9:0 m2, 10:12/5 m2, 11:11/2 m2, 12:12/6 m2, 13:11/3 m2, 14:10/7 m2, 15:10/8 m2, 16:18 m2, 17:19 m2, 18:13 m2, 19:15 m2, 20:14 m2, 21:17 m2, 22:11/1 m2, 23:11/4 m2 |
| 5 | "Room" | 2 | 2 | 0:5 m2, 1:4, 2:1/14, 3:2, 4:3, 5:16 m2, 6:6 m2, 7:7/15 m2, 8:0 m2, 9:9 m2, 10:12/5 m2, 11:11/2 m2, 12:12/6 m2, 13:11/3 m2, 14:10/7 m2, 15:10/8 m2, 16:18 m2, 17:19 m2, 18:13 m2, 19:15 m2, 20:14 m2, 21:17 m2, 22:11/1 m2, 23:11/4 m2 |
| 6 | "TwoTapDelay" | 3 | 3 | 0:28 (10699), 1:29 (56622), 2:30 (48617), 3:31 (32768), 4:25 (32768), 5:23 (35968), 6:32, 7:24 (43008), 8:26 (33008), 9:27 (33008), 10:22 m1 (57255) |
| 7 | "Flanger" | 4 | 4 | 0:34 (32768), 1:35 (32768), 2:33/19 (32832), 3:39/16 (32864), 4:41/25 (32768), 5:42 (33024), 6:44 m1 (32784), 8:36 m1 (32784), 9:37 m1 (32768), 10:43 m1 (32768), 11:40/22 (32784), 12:47 |
| 8 | "Chorus" | 4 | 4 | 0:34 (32768), 1:35 (32768), 2:33/20 (32832), 3:39/17 (32864), 4:41/26 (32768), 5:38 (32768), 6:44 m1 (32768), 8:36 (32992), 9:37 (33024), 10:43 m1 (32784), 11:40/23 m1 (32880) |
| 9 | "Doubler" | 4 | 4 | 0:34 m1 (32768), 1:35 m1 (32768), 2:33/21 m1 (32864), 3:39/18 (32864), 4:41/27 (32768), 5:40/24 (32880), 6:38 (32768), 7:36 (32992), 8:37 (33024), 9:43 m1 (32800), 10:44 m1 (32768) |
| 10 | "TwoTapDelaySubTs" | 5 | 5 | 0:28 (10699), 1:29 (56622), 2:30 (48617), 3:31 (32768), 4:25 (32768), 5:45 (31584), 6:32, 7:46 (34593), 8:26 (33008), 9:27 (33008) |
| 11 | "Tremolo" | 6 | 6 | 0:34 m1 (32784), 1:35 m1 (32768), 2:33 m1 (32832), 3:43 m1 (32784), 10:36 m1 (32992), 11:37 m1 (32512) |
| 12 | "Chorus" | 7 | 4 | 0:34 m1 (32784), 1:35 m1 (32784), 2:33/29 (32832), 3:39/30 (32864), 4:41/26 m1 (32768), 5:38 m1 (32784), 6:44 m1 (32768), 8:36 m1 (32848), 9:37 m1 (33536), 10:43 m1 (32784), 11:40/28 m1 (32880) |
| 13 | "Sub Harmonic Synth" | 8 | 7 | 0:48, 1:50/31, 2:50/32, 3:49, 4:51 |
| 14 | "GatedVerb" | 9 | 8 | 0:52, 1:53, 2:54, 3:55, 4:56, 5:57, 6:58, 7:60, 8:59 |
| 15 | "GatedRes" | 9 | 9 | 0:52, 1:61, 2:54, 3:55, 4:56, 5:57, 6:58, 7:60, 8:59, 9:53 m1 (32816) |
| 16 | "Phaser" | 10 | 10 | 0:68 (32816), 1:35 (32768), 2:33/38 (32784), 7:42/33 (32784), 8:36 (35747), 9:37 (32768), 12:62/34 (32864), 13:62/35 (32864), 14:63 (32768), 15:64 (36864), 16:67/36 m1 (32000), 17:67/37 m1 (32768), 18:65 m1 (10699), 19:66 m1 (41314) |
| 17 | "SpkrMatrix" | 11 | 11 | 0:69, 1:70, 2:71, 3:72, 4:73, 5:74/39, 6:74/40, 7:74/41, 8:74/42, 9:74/43, 10:74/44, 11:74/45, 12:75/47, 13:75/48, 14:75/49, 15:75/50, 16:75/51, 17:75/52, 18:75/53, 19:76, 20:77, 21:78, 22:79 |
| 18 | "FX V3 Rack" | 0 | 0 | 0:90, 1:90, 2:90, 3:90, 4:90, 5:90, 6:90, 7:90, 8:90, 9:90, 10:90, 11:90, 12:90, 13:90, 14:90, 15:90, 16:90, 17:90, 18:90, 19:90, 20:90, 21:90, 22:90, 23:90, 24:90, 25:90, 26:90, 27:90, 28:90, 29:90, 30:90, 31:90, 32:90, 33:90, 34:90, 35:90, 36:90, 37:90, 38:90, 39:90, 40:90, 41:90, 42:90, 43:90, 44:90, 45:90, 46:90, 47:90 |
| 19 | "SDRAM Test" | 14 | 14 | none |
| 20 | "StereoDelay" | 18 | 18 | 0:28 (10699), 1:29 (56622), 2:30 (48617), 3:31 (32768), 4:25 (32768), 5:91 (31584), 6:32, 7:92 (34593), 8:26 (33008), 9:27 (33008) |
| 21 | "Deesser" | 19 | 19 | 0:93/57, 1:94/57, 2:95/57, 3:93/58, 4:94/58, 5:95/58, 6:96, 7:97/57, 8:97/58 |
| 22 | "SDRAM Test V2" | 15 | 15 | none |
| 23 | "SDRAM Test V3" | 16 | 16 | none |
| 24 | "SDRAM Test V4" | 17 | 17 | none |
| 25 | "VocalShift" | 12 | 12 | 0:80/55, 1:81/55, 2:82/55, 3:80/56, 4:81/56, 5:82/56, 6:85, 7:88, 8:83/55 m1, 9:83/56 m1, 10:84/55 m1 (32768), 11:84/56 m1 (32768), 12:86/55 m1 (32784), 13:86/56 m1 (32784), 14:87/55 m1 (32768), 15:87/56 m1 (32768), 16:89/55 m1 (32768), 17:89/56 m1 (32768) |
| 26 | "PitchDoubler" | 13 | 13 | 0:83/55, 1:83/56, 2:84/55, 3:84/56, 4:86/55, 5:86/56, 6:87/55, 7:87/56, 8:85, 9:88 m1 (32768), 10:89/55, 11:89/56, 12:80/55, 13:80/56, 14:81/55 m1 (32768), 15:81/56 m1 (32768), 16:82/55 m1 (32768), 17:82/56 m1 (32768) |
| 27 | "Rotator" | 20 | 20 | 0:98, 1:99, 2:100, 3:101, 4:102, 5:103, 6:104, 7:105, 8:106, 9:107, 10:108, 11:109 |
| 28 | "Dynamic EQ 4" | 22 | 22 | 0:110/59, 1:110/60, 2:110/61, 3:110/62, 4:111/59, 5:111/60, 6:111/61, 7:111/62, 8:112/59, 9:112/60, 10:112/61, 11:112/62, 12:113/59, 13:113/60, 14:113/61, 15:113/62, 16:114/59, 17:114/60, 18:114/61, 19:114/62, 20:115/59, 21:115/60, 22:115/61, 23:115/62, 24:116/59, 25:116/60, 26:116/61, 27:116/62, 28:118/59, 29:118/60, 30:118/61, 31:118/62, 32:117, 33:119, 34:120 |
| 29 | "MultiBC Four" | 23 | 23 | 0:121/63, 1:121/64, 2:121/65, 3:121/66, 4:134/63, 5:134/64, 6:134/65, 7:134/66, 8:124/63, 9:124/64, 10:124/65, 11:124/66, 12:125/63, 13:125/64, 14:125/65, 15:125/66, 16:130/63, 17:130/64, 18:130/65, 19:130/66, 20:126, 21:127, 22:128, 23:129, 24:135, 25:131, 26:132, 27:133, 28:122/63, 29:122/64, 30:122/65, 31:122/66, 32:123/63, 33:123/64, 34:123/65, 35:123/66 |
| 30 | "MultiBCThree" | 24 | 24 | 0:121/63, 1:121/64, 2:121/66, 4:134/63, 5:134/64, 6:134/66, 8:124/63, 9:124/64, 10:124/66, 12:125/63, 13:125/64, 14:125/66, 16:130/63, 17:130/64, 18:130/66, 20:126, 21:127, 23:129, 24:135, 25:131, 26:132, 27:133, 28:122/63, 29:122/64, 30:122/66, 32:123/63, 33:123/64, 34:123/66 |
| 31 | "Transient" | 21 | 21 | 0:136/67, 1:137/67, 2:138/67, 3:139/67, 4:140/67, 5:141/67, 6:136/68, 7:137/68, 8:138/68, 9:139/68, 10:140/68, 11:141/68, 12:142 |
| 32 | "Overdrive" | 25 | 25 | 0:156/69, 1:154/69, 2:155/69, 3:153/69, 6:156/70, 7:154/70, 8:155/70, 9:153/70, 12:157/71, 13:158/71, 14:157/72, 15:158/72, 18:157/74, 19:158/74, 20:157/75, 21:158/75, 24:159/71, 25:160/71, 26:159/72, 27:160/72, 28:159/73, 29:160/73, 30:159/74, 31:160/74, 32:159/75, 33:160/75, 34:159/76, 35:160/76 |
| 33 | "Distortion" | 26 | 26 | 0:147/79, 1:148/79, 2:147/80, 3:148/80, 4:147/81, 5:148/81, 6:147/82, 7:148/82, 8:147/83, 9:148/83, 10:147/84, 11:148/84, 13:145/77, 14:150/77, 15:151/77, 16:152/77, 19:145/78, 20:150/78, 21:151/78, 22:152/78 |
| 34 | "Bucket Brigade" | 29 | 29 | 0:202/87, 1:202/88, 2:203, 3:204, 4:205, 5:206, 6:207, 7:208, 8:209, 10:212, 11:213/87, 12:213/88, 13:211, 14:210/87, 15:210/88, 16:180, 17:214 |
| 35 | "Delay" | 30 | 30 | 0:215/89, 1:215/90, 2:216, 3:217, 4:218, 5:219, 6:220, 7:221, 8:222, 9:223, 10:180, 11:224/89, 12:224/90, 13:225, 14:226 |
| 36 | "Echo" | 31 | 31 | 0:227, 1:228, 2:229, 3:230, 4:231, 5:232, 6:233, 7:234 |
| 37 | "Channel Model" | 27 | 27 | 0:161, 1:162, 2:163, 3:164, 4:165, 5:166, 6:167, 12:174, 13:175, 15:177, 17:179, 18:168, 19:169 |
| 38 | "Tape Delay" | 28 | 28 | 0:181, 1:182/85, 2:182/86, 3:183/85, 4:183/86, 5:184/85, 6:184/86, 7:185, 8:186, 9:187, 10:188, 11:189, 12:190, 13:191, 14:192, 15:193, 16:194, 17:195, 18:196, 19:197, 25:198/85, 26:198/86, 27:199/85, 28:199/86, 29:200/85, 30:200/86, 31:201 |
| 39 | "Dimension Chorus" | 32 | 32 | 0:235, 1:236 |
| 40 | "Mute" | 0 | 0 | none |
)";

// Every parameter type's number and name, spaces as stored.
const char* kParameterTypeNames = R"(0 "Null"; 1 "Predelay"; 2 "Decay Time"; 3 "HF Decay"; 4 "HF Cut"; 5 "LF Cut"; 6 "Diffusion"; 7 "Size"; 8 "Shape"; 9 "Ref Detail"; 10 "Diffusion"; 11 "Level"; 12 "Echo Time"; 13 "LF Decay"; 14 "Colour"; 15 "LF XOver"; 16 "HF Slope"; 17 "Colour Freq"; 18 "Mod Depth"; 19 "Mod Speed"; 20 "Decay Delay"; 21 "Decay Time"; 22 "InputAlias"; 23 "Delay Left"; 24 "Delay Right"; 25 "Delay Mode"; 26 "Delay Regen"; 27 "Delay Width"; 28 "DelayInHPF"; 29 "DelayInLPF"; 30 "DlyDampFreq"; 31 "DlyDampSlpe"; 32 "DlyLink"; 33 "ModLFOSpeed"; 34 "ModLFOSelct"; 35 "ModLFOPhase"; 36 "ModPanSpeed"; 37 "ModPanDepth"; 38 "ModMltVoice"; 39 "Mod Depth"; 40 "ModPredelay"; 41 "Mod Width"; 42 "Mod Regen"; 43 "Mod Mode"; 44 "Mod Type"; 45 "Delay Left"; 46 "Delay Right"; 47 "Manual LFO"; 48 "IP Bell  G"; 49 "Harmonic F"; 50 "SubHarmLev"; 51 "SubHarmPh"; 52 "GVPredelay"; 53 "GV Ref Patt"; 54 "GV Attack"; 55 "GV Hold"; 56 "GV Release"; 57 "GV Width"; 58 "GV Diffn"; 59 "GV HF Cut"; 60 "GV LF Cut"; 61 "GR Freq"; 62 "PhaserFltrs"; 63 "PhaserDepth"; 64 "PhasrOffSet"; 65 "HPF Freq"; 66 "LPF Freq"; 67 "DistortGain"; 68 "PhasrLFOSel"; 69 "SpkMatInput"; 70 "SpkrMatCoef"; 71 "HPFFreqLR"; 72 "HPFFreqSub"; 73 "LPF Freq"; 74 "SpkMatDly"; 75 "SpkMatMutes"; 76 "SpkMatXover"; 77 "SpkMXoLRHig"; 78 "SpkMXoSuHig"; 79 "SpkMXoSuLow"; 80 "Cents"; 81 "Semitones"; 82 "Octave"; 83 "Delay"; 84 "Level"; 85 "Width"; 86 "LFO Speed"; 87 "LFO Depth"; 88 "Link"; 89 "Mod On"; 90 "TestParamLG"; 91 "Delay Left "; 92 "Delay Right"; 93 "Reduction "; 94 "LPF Freq"; 95 "Response"; 96 "Link"; 97 "Null"; 98 "Speed"; 99 "Mains Freq"; 100 "Mains Depth"; 101 "Balance"; 102 "Back Panel"; 103 "Width"; 104 "Deflectors"; 105 "Microphones"; 106 "Mic. Sep"; 107 "Motor STOP"; 108 "Drive"; 109 "Drive By"; 110 "Width"; 111 "Frequency"; 112 "Cut/Boost"; 113 "Threshold"; 114 "Above/Below"; 115 "Release"; 116 "Band In"; 117 "Bypass"; 118 "Null"; 119 "Dyn EQ Trim"; 120 "SideChain"; 121 "Threshold"; 122 "Attack"; 123 "Release"; 124 "Gain"; 125 "Ratio"; 126 "Freq 0"; 127 "Freq 1"; 128 "Freq 2"; 129 "Slope"; 130 "Null"; 131 "Type"; 132 "Soft Knee"; 133 "Bypass"; 134 "Band In"; 135 "Trim"; 136 "Pre Gain"; 137 "Attack"; 138 "Sustain"; 139 "Output Gain"; 140 "In"; 141 "Tran/Cont"; 142 "Stereo Link"; 143 "LPF Freq"; 144 "Threshold"; 145 "Mode"; 146 "Asym"; 147 "Em.Freq"; 148 "Em.Gain"; 149 "Makeup"; 150 "Distort"; 151 "Shelf Freq"; 152 "Shelf Att."; 153 "Drive"; 154 "Bias"; 155 "Asym"; 156 "Bypass"; 157 "Freq"; 158 "Gain"; 159 "Freq"; 160 "Gain"; 161 "HF Thresh"; 162 "HF Freq"; 163 "Excite D"; 164 "Excite F"; 165 "Quant"; 166 "Sag"; 167 "Angel Freq"; 168 "Stage1 Driv"; 169 "Stage1 Freq"; 170 "Stage2 Driv"; 171 "Stage2 Freq"; 172 "Stage3 Driv"; 173 "Stage3 Freq"; 174 "S1 Boost"; 175 "S1 Recover"; 176 "S2 Boost"; 177 "S2 Recover"; 178 "S3 Boost"; 179 "S3 Recover"; 180 "LockGlobal"; 181 "Input Gain"; 182 "Delay V1"; 183 "Delay V2"; 184 "Delay V3"; 185 "Ramp Speed"; 186 "Tap Mode"; 187 "Delay Regen"; 188 "Delay Mode"; 189 "Delay Width"; 190 "DlyLink"; 191 "DelayInHPF"; 192 "DelayInLPF"; 193 "HF DampFreq"; 194 "HF DampSlpe"; 195 "LF DampFreq"; 196 "LF DampSlpe"; 197 "WOW"; 198 "Note V1"; 199 "Note V2"; 200 "Note V3"; 201 "BPM/MS MODE"; 202 "Delay V1"; 203 "Delay Regen"; 204 "Delay Width"; 205 "DlyLink"; 206 "DelayInHPF"; 207 "DelayInLPF"; 208 "HF DampFreq"; 209 "LF DampFreq"; 210 "Note V1"; 211 "BPM/MS MODE"; 212 "DistMode"; 213 "EQ Mode"; 214 "NoteMode"; 215 "Delay"; 216 "Delay Mode"; 217 "Delay Regen"; 218 "Delay Width"; 219 "DelayInHPF"; 220 "DelayInLPF"; 221 "DlyDampFreq"; 222 "DlyDampSlpe"; 223 "DlyLink"; 224 "Note"; 225 "BPM/MS MODE"; 226 "NoteMode"; 227 "Input Gain"; 228 "Repeat Rate"; 229 "Mode Select"; 230 "Intensity"; 231 "Bass"; 232 "Treble"; 233 "Echo Volume"; 234 "Noise"; 235 "Mode"; 236 "Ins/SdRtn".)";

// Rows whose range and format are fixed (minimum, maximum, format).
const char* kParameterTypeRows = R"(
| 1 | "Predelay" | 0x8000 | 0x8AA0 | 6 |
| 2 | "Decay Time" | 0x745E | 0xA2E9 | 12 |
| 4 | "HF Cut" | 0xA162 | 0xDD2E | 15 |
| 5 | "LF Cut" | 0x29AA | 0x7797 | 17 |
| 11 | "Level" | 0x5800 | 0x8000 | 21 |
| 23 | "Delay Left" | 0x8050 | 0xAA80 | 6 |
| 32 | "DlyLink" | 0x8000 | 0x8010 | 4 |
| 47 | "Manual LFO" | 0x0000 | 0x0100 | 24 |
| 71 | "HPFFreqLR" | 0x2253 | 0xDD2E | 16 |
| 73 | "LPF Freq" | 0x2253 | 0xDD2E | 18 |
| 74 | "SpkMatDly" | 0x0000 | 0x0FFF | 25 |
| 90 | "TestParamLG" | 0x0000 | 0xFDE8 | 1 |
| 180 | "LockGlobal" | 0x8000 | 0x8010 | 4 |
| 182 | "Delay V1" | 0x0005 | 0x0A8C | 1 |
| 201 | "BPM/MS MODE" | 0x8000 | 0x8010 | 4 |
| 202 | "Delay V1" | 0x0005 | 0x0A8C | 3 |
| 215 | "Delay" | 0x0005 | 0x0A8C | 2 |
| 224 | "Note" | 0x8000 | 0x80E0 | 4 |
)";

// Which parameter index each soft rotary controls, by program type ("-": none).
const char* kRotaryRows = R"(
| 2, 3, 4, 5 | 0 | 1 | 2 | 3 | 4 | 5 |
| 6, 10, 20 | 0 | 1 | 2 | 3 | 8 | 9 |
| 7 | - | 3 | 5 | - | - | - |
| 8 | 2 | 3 | - | 8 | 9 | - |
| 9 | 5 | 3 | - | 7 | 8 | - |
| 12 | 2 | 3 | - | - | - | - |
| 13 | 0 | 1 | 2 | 3 | - | - |
| 14 | 7 | 8 | 0 | 2 | 3 | 4 |
| 16 | 13 | 7 | 12 | 2 | 14 | 15 |
| 21 | 1 | 0 | 2 | 4 | 3 | 5 |
| 25 | 1 | 0 | - | 4 | 3 | - |
| 26 | 0 | 12 | 2 | 1 | 13 | 3 |
| 27 | 0 | 10 | - | 5 | 3 | 8 |
| 28 | 4 | 5 | 6 | 7 | - | 33 |
| 29 | 0 | 1 | 2 | 3 | - | 24 |
| 30 | 0 | 1 | 2 | 20 | 21 | 24 |
| 31 | 1 | 2 | - | 7 | 8 | - |
| 34 | 5 | 6 | 3 | 8 | 7 | 2 |
| 35 | 5 | 6 | 7 | 8 | 3 | 4 |
| 36 | 0 | 4 | 5 | 1 | 3 | 6 |
)";

std::string Unquote(const std::string& text)
{
    return text.substr(1, text.size() - 2);
}

sIFXCCParameter Def(ULONG type, ULONG sub, ULONG mode, ULONG value)
{
    return sIFXCCParameter{type, sub, mode, value};
}

void ExpectDefinition(const sIFXCCParameter& expected, const sIFXCCParameter& actual, const std::string& where)
{
    EXPECT_EQ(expected.mType, actual.mType) << where;
    EXPECT_EQ(expected.mSubType, actual.mSubType) << where;
    EXPECT_EQ(expected.mLinkMode, actual.mLinkMode) << where;
    EXPECT_EQ(expected.mFixedValue, actual.mFixedValue) << where;
}

eIFXDSPProgType Prog(int type)
{
    return static_cast<eIFXDSPProgType>(type);
}

eIFXDSPParamType Param(int type)
{
    return static_cast<eIFXDSPParamType>(type);
}

eIFXDSPParamSubType Sub(int type)
{
    return static_cast<eIFXDSPParamSubType>(type);
}
} // namespace

TEST(FXProgramDefine, EveryProgramRowIsTranscribedExactly)
{
    std::vector<std::vector<std::string>> rows = Rows(kProgramRows);
    ASSERT_EQ(41u, rows.size());
    const std::regex entry(R"(^(\d+):(\d+)(?:/(\d+))?(?: m(\d+))?(?: \((\d+)\))?$)");
    for (const std::vector<std::string>& row : rows)
    {
        ASSERT_EQ(5u, row.size());
        int type = std::stoi(row[0]);
        std::string where = "program " + row[0];
        std::map<int, sIFXCCParameter> expected;
        if (row[4] != "none")
        {
            std::stringstream list(row[4]);
            std::string item;
            while (std::getline(list, item, ','))
            {
                item.erase(0, item.find_first_not_of(' '));
                std::smatch m;
                ASSERT_TRUE(std::regex_match(item, m, entry)) << item;
                expected[std::stoi(m[1])] = Def(std::stoul(m[2]), m[3].matched ? std::stoul(m[3]) : 0,
                                                m[4].matched ? std::stoul(m[4]) : 0, m[5].matched ? std::stoul(m[5]) : 0);
            }
        }

        sIFXDSPProgramDescriptor descriptor = cFXProgramDefine::GetProgramDescriptor(Prog(type));
        EXPECT_EQ(type == IFX_PROG_MUTE ? 0u : static_cast<ULONG>(type), descriptor.mProgramType) << where;
        EXPECT_EQ(Unquote(row[1]), std::string(descriptor.mName)) << where;
        EXPECT_EQ(std::stoul(row[2]), descriptor.mDSPCode) << where;
        EXPECT_EQ(std::stoul(row[3]), descriptor.mParameterProcessor) << where;
        EXPECT_EQ(std::stoul(row[2]), cFXProgramDefine::GetDSPCode(Prog(type))) << where;
        EXPECT_EQ(std::stoul(row[3]), cFXProgramDefine::GetParameterProcessor(Prog(type))) << where;

        bool hasSecondTable = false;
        for (UWORD index = 0; index < 48; ++index)
        {
            auto found = expected.find(index);
            sIFXCCParameter want = found == expected.end() ? Def(0, 0, 0, 0) : found->second;
            if (index >= 24 && want.mType != 0)
                hasSecondTable = true;
            ExpectDefinition(want, cFXProgramDefine::GetParameterDefinition(Prog(type), index),
                             where + " index " + std::to_string(index));
            if (index < 24)
            {
                ExpectDefinition(want, descriptor.mParameters[index], where + " descriptor " + std::to_string(index));
            }
        }
        sIFXDSPSecondParameterTable second = cFXProgramDefine::GetSecondParameterTable(Prog(type));
        if (hasSecondTable)
        {
            EXPECT_EQ(static_cast<ULONG>(type), second.mProgramType) << where;
        }
        for (UWORD index = 24; index < 48; ++index)
        {
            auto found = expected.find(index);
            ExpectDefinition(found == expected.end() ? Def(0, 0, 0, 0) : found->second, second.mParameters[index - 24],
                             where + " second table " + std::to_string(index));
        }
    }
}

TEST(FXProgramDefine, EveryParameterTypeHasItsNameAndTheFixedRowsTheirRanges)
{
    std::regex pair(R"re((\d+) "([^"]*)")re");
    std::string names = kParameterTypeNames;
    int count = 0;
    for (std::sregex_iterator it(names.begin(), names.end(), pair), end; it != end; ++it, ++count)
    {
        int type = std::stoi((*it)[1]);
        ASSERT_EQ(count, type);
        sIFXDSPParamTypeInfo info = cFXProgramDefine::GetParameterTypeInfo(Param(type));
        EXPECT_EQ(static_cast<ULONG>(type), info.mType);
        EXPECT_EQ((*it)[2].str(), std::string(info.mName)) << "type " << type;
    }
    EXPECT_EQ(237, count);

    for (const std::vector<std::string>& row : Rows(kParameterTypeRows))
    {
        int type = std::stoi(row[0]);
        sIFXDSPParamTypeInfo info = cFXProgramDefine::GetParameterTypeInfo(Param(type));
        EXPECT_EQ(Unquote(row[1]), std::string(info.mName));
        EXPECT_EQ(std::stoul(row[2], nullptr, 16), info.mMinimum) << "type " << type;
        EXPECT_EQ(std::stoul(row[3], nullptr, 16), info.mMaximum) << "type " << type;
        EXPECT_EQ(std::stoul(row[4]), info.mFormat) << "type " << type;
    }
}

TEST(FXProgramDefine, TypeRecordOfEveryIndexIsThatOfItsDefinition)
{
    for (int program = 0; program < static_cast<int>(IFX_NUMBER_OF_PROG_TYPES); ++program)
        for (UWORD index = 0; index < 48; ++index)
        {
            sIFXCCParameter definition = cFXProgramDefine::GetParameterDefinition(Prog(program), index);
            sIFXDSPParamTypeInfo info = cFXProgramDefine::GetParameterTypeInfoForIndex(Prog(program), index);
            EXPECT_EQ(definition.mType, info.mType);
            EXPECT_LE(info.mMinimum, info.mMaximum) << "type " << info.mType;
        }
}

TEST(FXProgramDefine, LookupsOfTheTables)
{
    EXPECT_EQ(90u, cFXProgramDefine::GetParameterDefinition(IFX_PROG_FX_V3_RACK, 30).mType);
    ExpectDefinition(Def(0, 0, 0, 0), cFXProgramDefine::GetParameterDefinition(IFX_PROG_CLASSIC, 30), "2/30");
    ExpectDefinition(Def(0, 0, 0, 0), cFXProgramDefine::GetParameterDefinition(IFX_PROG_CLASSIC, 48), "2/48");
    ExpectDefinition(Def(0, 0, 0, 0), cFXProgramDefine::GetParameterDefinition(IFX_PROG_FX_V3_RACK, 0xFFFF), "18/max");

    EXPECT_EQ(1, cFXProgramDefine::GetParameterIndex(IFX_PROG_DELAY, Param(215), Sub(90)));
    EXPECT_EQ(35, cFXProgramDefine::GetParameterIndex(IFX_PROG_MULTI_BC_FOUR, Param(123), Sub(66)));
    // The reverbs' duplicate types are told apart by sub type only.
    EXPECT_EQ(13, cFXProgramDefine::GetParameterIndex(IFX_PROG_HALL, Param(11), Sub(3)));
    EXPECT_EQ(23, cFXProgramDefine::GetParameterIndex(IFX_PROG_HALL, Param(11), Sub(4)));

    EXPECT_TRUE(cFXProgramDefine::HasParameter(IFX_PROG_TAPE_DELAY, Param(201), Sub(0)));
    EXPECT_FALSE(cFXProgramDefine::HasParameter(IFX_PROG_TAPE_DELAY, Param(201), Sub(85)));
    EXPECT_FALSE(cFXProgramDefine::HasParameter(IFX_PROG_EMPTY_RACK, Param(0), Sub(1)));

    sIFXDSPParamTypeInfo info = cFXProgramDefine::GetParameterTypeInfoForIndex(IFX_PROG_DELAY, 0);
    EXPECT_EQ(215u, info.mType);
    EXPECT_EQ(5, info.mMinimum);
    EXPECT_EQ(2700, info.mMaximum);
}

TEST(FXProgramDefine, UnmatchedParameterIsReportedWithItsName)
{
    cLogCapture log;
    EXPECT_EQ(0, cFXProgramDefine::GetParameterIndex(IFX_PROG_CLASSIC, Param(1), Sub(11)));
    EXPECT_TRUE(log.Contains("IFX GetParameterIndex(...) ParameterType 1: Predelay, SubType 0xB not matched"));
}

TEST(FXProgramDefine, TypesOutsideTheTablesGiveEmptyResultsWithAnError)
{
    cLogCapture log;
    sIFXDSPProgramDescriptor descriptor = cFXProgramDefine::GetProgramDescriptor(Prog(41));
    EXPECT_EQ(0u, descriptor.mProgramType);
    EXPECT_STREQ("", descriptor.mName);
    EXPECT_EQ(0u, cFXProgramDefine::GetDSPCode(Prog(1000)));
    EXPECT_EQ(0u, cFXProgramDefine::GetParameterProcessor(Prog(0xFFFFFFFF)));
    EXPECT_EQ(0u, cFXProgramDefine::GetParameterDefinition(Prog(41), 0).mType);
    EXPECT_EQ(0u, cFXProgramDefine::GetSecondParameterTable(Prog(99)).mParameters[0].mType);
    sIFXDSPParamTypeInfo info = cFXProgramDefine::GetParameterTypeInfo(Param(237));
    EXPECT_EQ(0u, info.mType);
    EXPECT_STREQ("Null", info.mName);
    EXPECT_EQ(0, cFXProgramDefine::GetParameterIndex(Prog(50), Param(1), Sub(0)));
    EXPECT_TRUE(log.Contains("Unknown FX program type 41"));
    EXPECT_TRUE(log.Contains("Unknown FX parameter type 237"));
}

TEST(FXProgramDefine, HalfStepValueAndClamp)
{
    struct sCase
    {
        UWORD mCode;
        double mValue;
    } cases[] = {{0x8000, 0.0}, {0x8030, 1.5}, {0x7FD0, -1.5}, {0x8028, 1.0}, {0x7FD8, -1.0}, {0x800F, 0.0}, {0x7FF1, 0.0}};
    for (const sCase& c : cases)
        EXPECT_DOUBLE_EQ(c.mValue, cFXProgramDefine::UWORDToHalfStepValue(c.mCode)) << std::hex << c.mCode;

    EXPECT_EQ(20, cFXProgramDefine::ClampUWORD(25, 5, 20));
    EXPECT_EQ(5, cFXProgramDefine::ClampUWORD(1, 5, 20));
    EXPECT_EQ(7, cFXProgramDefine::ClampUWORD(7, 5, 20));
}

TEST(FXProgramDefine, DeltaTypes)
{
    const int delta[] = {71, 72, 73, 74, 90, 182, 183, 184, 202, 215};
    int found = 0;
    for (int type = 0; type < 300; ++type)
        if (cFXProgramDefine::IsDeltaParameterType(Param(type)))
        {
            EXPECT_EQ(delta[found], type);
            ++found;
        }
    EXPECT_EQ(10, found);
    EXPECT_TRUE(cFXProgramDefine::IsDeltaParameterType(Def(182, 85, 0, 0)));
    EXPECT_TRUE(cFXProgramDefine::IsDeltaParameter(IFX_PROG_DELAY, 1));
    EXPECT_FALSE(cFXProgramDefine::IsDeltaParameter(IFX_PROG_DELAY, 2));
}

TEST(FXProgramDefine, RotaryMap)
{
    std::map<int, std::vector<std::string>> byProgram;
    for (const std::vector<std::string>& row : Rows(kRotaryRows))
    {
        std::stringstream programs(row[0]);
        std::string program;
        while (std::getline(programs, program, ','))
            byProgram[std::stoi(program)] = std::vector<std::string>(row.begin() + 1, row.end());
    }
    const sIFXCCParameter empty = Def(0, 0, 1, 0);
    for (int program = 0; program < 45; ++program)
        for (UBYTE rotary = 0; rotary < 8; ++rotary)
        {
            std::string where = "program " + std::to_string(program) + " rotary " + std::to_string(rotary);
            sIFXCCParameter actual = cFXProgramDefine::GetRotaryParameterDefinition(Prog(program), rotary);
            auto found = byProgram.find(program);
            if (found == byProgram.end() || rotary >= 6 || found->second[rotary] == "-")
                ExpectDefinition(empty, actual, where);
            else
                ExpectDefinition(cFXProgramDefine::GetParameterDefinition(Prog(program), std::stoi(found->second[rotary])),
                                 actual, where);
        }
}
