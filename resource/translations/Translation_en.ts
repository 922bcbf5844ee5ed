<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ModelSelectDlg</name>
    <message>
        <source>Model selection</source>
        <translation>Model selection</translation>
    </message>
    <message>
        <source>型號選擇</source>
        <translation>Model selection</translation>
    </message>
    <message>
        <source>型号选择</source>
        <translation>Model selection</translation>
    </message>
</context>
<context>
    <name>ModelSelectDlgClass</name>
    <message>
        <source>ModelSelectDlg</source>
        <translation>ModelSelectDlg</translation>
    </message>
    <message>
        <source>D-PL410</source>
        <translation>D-PL410</translation>
    </message>
    <message>
        <source>D-PL412</source>
        <translation>D-PL412</translation>
    </message>
    <message>
        <source>D-PL416</source>
        <translation>D-PL416</translation>
    </message>
</context>
<context>
    <name>OutSettingWidget</name>
    <message>
        <source>空</source>
        <translation>NULL</translation>
    </message>
    <message>
        <source>前左高频</source>
        <translation>FL-tweeter</translation>
    </message>
    <message>
        <source>前左中频</source>
        <translation>FL-midrange</translation>
    </message>
    <message>
        <source>前左低频</source>
        <translation>FL-woofer</translation>
    </message>
    <message>
        <source>前左中高</source>
        <translation>FL-M_L</translation>
    </message>
    <message>
        <source>前左中低</source>
        <translation>FL-M_W</translation>
    </message>
    <message>
        <source>前左全频</source>
        <translation>FL-Full</translation>
    </message>
    <message>
        <source>前右高频</source>
        <translation>FR-tweeter</translation>
    </message>
    <message>
        <source>前右中频</source>
        <translation>FR-midrange</translation>
    </message>
    <message>
        <source>前右低频</source>
        <translation>FR-woofer</translation>
    </message>
    <message>
        <source>前右中高</source>
        <translation>FR-M_T</translation>
    </message>
    <message>
        <source>前右中低</source>
        <translation>FR-M_W</translation>
    </message>
    <message>
        <source>前右全频</source>
        <translation>FR-Full</translation>
    </message>
    <message>
        <source>后左高频</source>
        <translation>RL-tweeter</translation>
    </message>
    <message>
        <source>后左低频</source>
        <translation>RL-woofer</translation>
    </message>
    <message>
        <source>后左全频</source>
        <translation>RL-full</translation>
    </message>
    <message>
        <source>后右高频</source>
        <translation>RR-tweeter</translation>
    </message>
    <message>
        <source>后右低频</source>
        <translation>RR-woofer</translation>
    </message>
    <message>
        <source>后右全频</source>
        <translation>RR-full</translation>
    </message>
    <message>
        <source>中置高频</source>
        <translation>C-tweeter</translation>
    </message>
    <message>
        <source>中置低频</source>
        <translation>C-woofer</translation>
    </message>
    <message>
        <source>中置全频</source>
        <translation>C-full</translation>
    </message>
    <message>
        <source>左超低频</source>
        <translation>L-Subwoofer</translation>
    </message>
    <message>
        <source>右超低频</source>
        <translation>R-Subwoofer</translation>
    </message>
    <message>
        <source>超低频</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>后左中频</source>
        <translation>RL-midrange</translation>
    </message>
    <message>
        <source>后右中频</source>
        <translation>RR-midrange</translation>
    </message>
    <message>
        <source>前置</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>后置</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>中置</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>超低</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>高频</source>
        <translation>Tweeter</translation>
    </message>
    <message>
        <source>中频</source>
        <translation>Midrange</translation>
    </message>
    <message>
        <source>低频</source>
        <translation>Woofer</translation>
    </message>
    <message>
        <source>中高频</source>
        <translation>Midrange Tweeter</translation>
    </message>
    <message>
        <source>中低频</source>
        <translation>Midrange Woofer</translation>
    </message>
    <message>
        <source>全频</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>180°</translation>
    </message>
</context>
<context>
    <name>OutSettingWidgetClass</name>
    <message>
        <source>OutSettingWidget</source>
        <translation>OutSettingWidget</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
</context>
<context>
    <name>WarnningDlg</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>重置输出</source>
        <translation>Output Reset</translation>
    </message>
    <message>
        <source>输出配置清空或恢复默认</source>
        <translation>Output configuration is cleared
or restored to default</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>WarnningDlgClass</name>
    <message>
        <source>WarnningDlg</source>
        <translation>WarnningDlg</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>TAVROClass</name>
    <message>
        <source>TAVRO</source>
        <translation>TAVRO</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>混音</source>
        <translation>Mixer</translation>
    </message>
    <message>
        <source>预置</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>主音源</source>
        <translation>Master Source</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>HI Level</translation>
    </message>
    <message>
        <source>混音音源</source>
        <translation>Mixer Source</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>模式选择</source>
        <translation>Mode selection</translation>
    </message>
    <message>
        <source>功放+处理器</source>
        <translation>AMP+Processor</translation>
    </message>
    <message>
        <source>立体声</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>重置输出</source>
        <translation>RE-Out</translation>
    </message>
    <message>
        <source>输出联调</source>
        <translation>R/L Link</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not Connect</translation>
    </message>
    <message>
        <source>主音量</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>厘米</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>高通类型</source>
        <translation>Hi-p Type</translation>
    </message>
    <message>
        <source>巴特沃斯</source>
        <translation>Butter-W</translation>
    </message>
    <message>
        <source>贝塞尔</source>
        <translation>Bessel</translation>
    </message>
    <message>
        <source>宁克-锐</source>
        <translation>Link-Ril</translation>
    </message>
    <message>
        <source>高通斜率</source>
        <translation>Hi-p Slope</translation>
    </message>
    <message>
        <source>高通频率</source>
        <translation>Hi-p Freq</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>参量</source>
        <translation>PEQ</translation>
    </message>
    <message>
        <source>低通类型</source>
        <translation>Lo-p Type</translation>
    </message>
    <message>
        <source>低通斜率</source>
        <translation>Lo-p Slope</translation>
    </message>
    <message>
        <source>低通频率</source>
        <translation>Lo-p Freq</translation>
    </message>
</context>
<context>
    <name>PresetLoadDlg</name>
    <message>
        <source>加载机器预设场景</source>
        <translation>Load Device preset</translation>
    </message>
    <message>
        <source>未连接到设备</source>
        <translation>Device not connect</translation>
    </message>
</context>
<context>
    <name>PresetLoadDlgClass</name>
    <message>
        <source>PresetLoadDlg</source>
        <translation>PresetLoadDlg</translation>
    </message>
    <message>
        <source>预置1</source>
        <translation>preset1</translation>
    </message>
    <message>
        <source>预置2</source>
        <translation>preset2</translation>
    </message>
    <message>
        <source>预置3</source>
        <translation>preset3</translation>
    </message>
    <message>
        <source>预置4</source>
        <translation>preset4</translation>
    </message>
    <message>
        <source>预置5</source>
        <translation>preset5</translation>
    </message>
    <message>
        <source>预置6</source>
        <translation>preset6</translation>
    </message>
    <message>
        <source>注：鼠标右键可删除内置音效</source>
        <translation>Note: the right mouse button can delete the preset</translation>
    </message>
</context>
<context>
    <name>PresetSaveDlg</name>
    <message>
        <source>保存场景到机器预设</source>
        <translation>Save to device preset</translation>
    </message>
    <message>
        <source>未连接到设备</source>
        <translation>Device not connect</translation>
    </message>
</context>
<context>
    <name>PresetSaveDlgClass</name>
    <message>
        <source>PresetSaveDlg</source>
        <translation>PresetSaveDlg</translation>
    </message>
    <message>
        <source>预置1</source>
        <translation>preset1</translation>
    </message>
    <message>
        <source>预置2</source>
        <translation>preset2</translation>
    </message>
    <message>
        <source>预置3</source>
        <translation>preset3</translation>
    </message>
    <message>
        <source>预置4</source>
        <translation>preset4</translation>
    </message>
    <message>
        <source>预置5</source>
        <translation>preset5</translation>
    </message>
    <message>
        <source>预置6</source>
        <translation>preset6</translation>
    </message>
    <message>
        <source>注：鼠标右键可删除内置音效</source>
        <translation>Note: the right mouse button can delete the preset</translation>
    </message>
</context>
<context>
    <name>PresetRenameDlg</name>
    <message>
        <source>预设重命名</source>
        <translation>Preset rename</translation>
    </message>
    <message>
        <source>名称过长</source>
        <translation>The name is too long</translation>
    </message>
    <message>
        <source>名称含有设备无法保存的字符</source>
        <translation>The name contains characters the device cannot store</translation>
    </message>
</context>
<context>
    <name>PresetRenameDlgClass</name>
    <message>
        <source>PresetRenameDlg</source>
        <translation>PresetRenameDlg</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>SavePresetDlg</name>
    <message>
        <source>保存进度</source>
        <translation>Save progress</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>OutTime</translation>
    </message>
    <message>
        <source>未连接到设备</source>
        <translation>Device not connect</translation>
    </message>
</context>
<context>
    <name>SavePresetDlgClass</name>
    <message>
        <source>SavePresetDlg</source>
        <translation>SavePresetDlg</translation>
    </message>
    <message>
        <source>保存进度</source>
        <translation>Save progress</translation>
    </message>
</context>
<context>
    <name>LoadPresetDlg</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
</context>
<context>
    <name>LoadPresetDlgClass</name>
    <message>
        <source>LoadPresetDlg</source>
        <translation>LoadPresetDlg</translation>
    </message>
    <message>
        <source>正在加载场景</source>
        <translation>Loading scene</translation>
    </message>
</context>
<context>
    <name>DeletePresetDlg</name>
    <message>
        <source>删除进度</source>
        <translation>Deletion Progress</translation>
    </message>
    <message>
        <source>未连接到设备</source>
        <translation>Device not connect</translation>
    </message>
</context>
<context>
    <name>DeletePresetDlgClass</name>
    <message>
        <source>DeletePresetDlg</source>
        <translation>DeletePresetDlg</translation>
    </message>
    <message>
        <source>删除进度</source>
        <translation>Deletion Progress</translation>
    </message>
</context>
<context>
    <name>SeniorSettingDlg</name>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
</context>
<context>
    <name>SeniorSettingDlgClass</name>
    <message>
        <source>主音源衰减比例：</source>
        <translation>Main SRC attenuation ratio:</translation>
    </message>
    <message>
        <source>噪声门开关：</source>
        <translation>Noisegate Switch:</translation>
    </message>
    <message>
        <source>动态低音开关：</source>
        <translation>Dynamic bass switch:</translation>
    </message>
</context>
<context>
    <name>MixWidgetDlg</name>
    <message>
        <source>混音</source>
        <translation>Mixer</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>HI.Level</translation>
    </message>
    <message>
        <source>低电平左</source>
        <translation>AUX-L</translation>
    </message>
    <message>
        <source>低电平右</source>
        <translation>AUX-R</translation>
    </message>
    <message>
        <source>播放器/蓝牙左</source>
        <translation>Player/BLE-L</translation>
    </message>
    <message>
        <source>播放器/蓝牙右</source>
        <translation>Player/BLE-R</translation>
    </message>
    <message>
        <source>光纤/同轴左</source>
        <translation>Opt/Coax-L</translation>
    </message>
    <message>
        <source>光纤/同轴右</source>
        <translation>Opt/Coax-R</translation>
    </message>
</context>
<context>
    <name>OutLinkDlg</name>
    <message>
        <source>联调</source>
        <translation>R/L Link</translation>
    </message>
</context>
<context>
    <name>OutLinkDlgClass</name>
    <message>
        <source>联调前需要同步左右通道数据，请选择同步方式：</source>
        <translation>Need to synchronize the data transfer, please select sync mode:</translation>
    </message>
    <message>
        <source>从左复制到右</source>
        <translation>Copy from L to R</translation>
    </message>
    <message>
        <source>从右复制到左</source>
        <translation>Copy from R to L</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>TAVRO</name>
    <message>
        <source>没有可以联调的通道</source>
        <translation>No Link L/R Output</translation>
    </message>
    <message>
        <source>图示</source>
        <translation>GEQ</translation>
    </message>
    <message>
        <source>当前音效：</source>
        <translation>Current sound：</translation>
    </message>
    <message>
        <source>当前音效</source>
        <translation>Current sound</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>user-defined</translation>
    </message>
    <message>
        <source>是否确认删除?</source>
        <translation>Confirm the deletion?</translation>
    </message>
    <message>
        <source>未连接到设备</source>
        <translation>Device not connect</translation>
    </message>
    <message>
        <source>加载设备参数出错</source>
        <translation>Failed to load device parameters</translation>
    </message>
    <message>
        <source>加载设备参数出错，型号不匹配</source>
        <translation>Failed to load device parameters, Model mismatch</translation>
    </message>
    <message>
        <source>是否直通所有均衡</source>
        <translation>ByPass Eq</translation>
    </message>
    <message>
        <source>是否恢复所有均衡</source>
        <translation>Restore Eq</translation>
    </message>
    <message>
        <source>确认重置所有均衡？</source>
        <translation>Confirm reset all Eq?</translation>
    </message>
    <message>
        <source>确认GEQ转PEQ模式</source>
        <translation>Switch From Geq to Peq</translation>
    </message>
    <message>
        <source>确认PEQ转GEQ模式</source>
        <translation>Switch From Peq to Geq</translation>
    </message>
    <message>
        <source>参量</source>
        <translation>PEQ</translation>
    </message>
    <message>
        <source>处理器模式</source>
        <translation>Processor</translation>
    </message>
    <message>
        <source>功放+处理器模式</source>
        <translation>AMP+Processor</translation>
    </message>
    <message>
        <source>立体声</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>桥接</source>
        <translation>Bridging</translation>
    </message>
    <message>
        <source>立体声模式下请不要桥接连接机器，否则机器可能出现工作不正常！</source>
        <translation>Please do not bridge the connection machine in stereo mode, otherwise the machine may not work properly!</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not Connect</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>设备连接失败</source>
        <translation>Device connection failed</translation>
    </message>
    <message>
        <source>是否恢复出厂设置</source>
        <translation>Are factory settings restored</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>加载 电脑上场景文件</source>
        <translation>Load Machined Preset</translation>
    </message>
    <message>
        <source>另存为 电脑上场景文件</source>
        <translation>Save As Machine Preset</translation>
    </message>
    <message>
        <source>加载 整机场景</source>
        <translation>Load All Presets</translation>
    </message>
    <message>
        <source>保存 整机场景</source>
        <translation>Save All Presets</translation>
    </message>
    <message>
        <source>声明</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection Type</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>Chinese Simplified</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>Chinese Traditional</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore Factory Settings</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>HI.Level</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>LowLevel</translation>
    </message>
    <message>
        <source>播放器</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>BT</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optical</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>毫秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>厘米</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>英寸</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>LocalSceneDlg</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
    <message>
        <source>重复下发十次仍未收到设备回复！</source>
        <translation>No answer from the device after ten re-sends!</translation>
    </message>
</context>
<context>
    <name>LocalSceneDlgClass</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
    <message>
        <source>更新数据中</source>
        <translation>Data updating</translation>
    </message>
</context>
<context>
    <name>WholeSceneDlg</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
    <message>
        <source>重复下发十次仍未收到设备回复！</source>
        <translation>No answer from the device after ten re-sends!</translation>
    </message>
</context>
<context>
    <name>WholeSceneDlgClass</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
    <message>
        <source>更新数据中</source>
        <translation>Data updating</translation>
    </message>
</context>
<context>
    <name>LoadLocalSceneDlg</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
</context>
<context>
    <name>LoadLocalSceneDlgClass</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
    <message>
        <source>更新数据中</source>
        <translation>Data updating</translation>
    </message>
</context>
<context>
    <name>LoadWholeSceneDlg</name>
    <message>
        <source>加载整机场景</source>
        <translation>Load the whole-device scene</translation>
    </message>
</context>
<context>
    <name>LoadWholeSceneDlgClass</name>
    <message>
        <source>加载整机场景</source>
        <translation>Load the whole-device scene</translation>
    </message>
    <message>
        <source>更新数据中</source>
        <translation>Data updating</translation>
    </message>
</context>
<context>
    <name>SceneFileFlow</name>
    <message>
        <source>保存场景文件</source>
        <translation>Save the scene file</translation>
    </message>
    <message>
        <source>场景文件(*.zess)</source>
        <translation>Scene file(*.zess)</translation>
    </message>
    <message>
        <source>场景文件(*.zeas)</source>
        <translation>Scene file(*.zeas)</translation>
    </message>
    <message>
        <source>文件已存在，是否覆盖？</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>场景文件保存失败</source>
        <translation>The scene file could not be saved</translation>
    </message>
    <message>
        <source>选择打开的场景文件</source>
        <translation>Choose the scene file to open</translation>
    </message>
    <message>
        <source>文件与设备型号不一致,请确认是否继续</source>
        <translation>The file does not match the device model, confirm whether to continue</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>File format error</translation>
    </message>
    <message>
        <source>文件写入设备时，单条数据重复发送次数超过十次未收到设备回复</source>
        <translation>While writing the file into the device, one block was sent more than ten times without an answer</translation>
    </message>
</context>
<context>
    <name>UpgradeDlgClass</name>
    <message>
        <source>UpgradeDlg</source>
        <translation>UpgradeDlg</translation>
    </message>
    <message>
        <source>请选择固件文件</source>
        <translation>Please select the firmware file</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Upgrade</translation>
    </message>
</context>
<context>
    <name>UpgradeDlg</name>
    <message>
        <source>固件升级</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>选择固件文件</source>
        <translation>Select the firmware file</translation>
    </message>
    <message>
        <source>设备未连接</source>
        <translation>Device not connected</translation>
    </message>
</context>
<context>
    <name>UpgradeProgressDlgClass</name>
    <message>
        <source>UpgradeProgressDlg</source>
        <translation>UpgradeProgressDlg</translation>
    </message>
</context>
<context>
    <name>UpgradeProgressDlg</name>
    <message>
        <source>MCU返回的总包数不正确</source>
        <translation>The block count returned by the device is wrong</translation>
    </message>
    <message>
        <source>文件已写入请等待升级完成......</source>
        <translation>The file has been written, please wait for the upgrade to finish......</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>Upgrade succeeded</translation>
    </message>
</context>
<context>
    <name>UpgradeFlow</name>
    <message>
        <source>固件升级成功</source>
        <translation>Firmware upgrade succeeded</translation>
    </message>
    <message>
        <source>固件升级失败</source>
        <translation>Firmware upgrade failed</translation>
    </message>
    <message>
        <source>,设备回复的包序号错误</source>
        <translation>, the device answered with a wrong block number</translation>
    </message>
    <message>
        <source>,重复下发3次未收到设备回复</source>
        <translation>, no answer after three re-sends</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>File failed to open</translation>
    </message>
    <message>
        <source>固件文件过大</source>
        <translation>The firmware file is too large</translation>
    </message>
    <message>
        <source>固件文件为空</source>
        <translation>The firmware file is empty</translation>
    </message>
</context>
<context>
    <name>AboutDlgClass</name>
    <message>
        <source>AboutDlg</source>
        <translation>AboutDlg</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>SoftWare version:</translation>
    </message>
    <message>
        <source>ZE_P_V1.67</source>
        <translation>ZE_P_V1.67</translation>
    </message>
    <message>
        <source>设备版本：</source>
        <translation>Device version</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Device model：</translation>
    </message>
    <message>
        <source>TAVRO 版权所有</source>
        <translation>TAVRO. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>StatementDlg</name>
    <message>
        <source>StatementDlg</source>
        <translation>StatementDlg</translation>
    </message>
    <message>
        <source>声明</source>
        <translation>Statement</translation>
    </message>
</context>
<context>
    <name>LinkProcessDlg</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
</context>
<context>
    <name>LinkProcessDlgClass</name>
    <message>
        <source>进度提示</source>
        <translation>Progress tips</translation>
    </message>
    <message>
        <source>加载设备数据中，请稍侯。</source>
        <translation>Please wait while the device data is loaded.</translation>
    </message>
</context>
</TS>
